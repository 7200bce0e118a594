/*
 * Checks the point test of a box collider whose parent is scaled, so that size and offset must
 * both pass through the world scale before a point is compared.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/input/BoxCollider2D.h"

using engine::GameObject;
using engine::Vector2;

TEST(BoxCollider2DTest, OverlapFollowsPositionOffsetAndWorldScale) {
    engine::HeadlessRunner runner;
    GameObject* parent = GameObject::Create("board");
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* cell = GameObject::Create("cell", parent);
    cell->transform().SetLocalPosition({1, 0, 0});  // world (2, 0)
    auto* box = cell->AddComponent<engine::BoxCollider2D>();
    box->size = {1, 0.5f};  // world 2 x 1
    box->offset = {0, 0.5f};  // world centre (2, 1)
    EXPECT_EQ(box->worldCenter(), (Vector2{2, 1}));
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {{2, 1}, true},     {{1, 0.5f}, true},   {{3, 1.5f}, true},  // corners count
        {{0.99f, 1}, false}, {{3.01f, 1}, false}, {{2, 0.49f}, false}, {{2, 1.51f}, false},
    };
    // The world box spans x from 1 to 3 and y from 0.5 to 1.5, edges included.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(box->OverlapPoint(c.p), c.inside);
    }
    cell->transform().SetLocalScale({-1, 1, 1});  // mirrored: same box, offset mirrored only in x
    // The world scale is now -2 in x, so the width must use its magnitude; the x offset is 0, so
    // the centre stays put.
    EXPECT_TRUE(box->OverlapPoint({2, 1}));
}
