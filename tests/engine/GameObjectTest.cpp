/*
 * Covers the object tree: messages, weak references, searches, world placement, changes of parent,
 * and the printing of type names. The tests build small trees with GameObject::Create and ask them
 * directly, stepping a frame only where something has to be freed. Active state runs through most
 * of it, since a hidden object is left out of broadcasts and default searches but can still be
 * reached through its parent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeName.h"
#include "engine/core/WeakRef.h"

using engine::GameObject;
using engine::MessageArg;
using engine::Vector3;

namespace {

// Registers its message handlers in the constructor, so it can hear messages without a frame
// having started it. Each handler writes the object's name at the time of the call, and the vector
// must outlive the component.
class Listener : public engine::Component {
public:
    explicit Listener(std::vector<std::string>& heard) : heard_(heard) {
        OnMessage("OnLocalize", [this](const MessageArg&) { heard_.push_back(name() + ":localize"); });
        OnMessage("OnGameCenterLoad", [this](const MessageArg& a) { heard_.push_back(name() + ":" + a.Text()); });
    }

private:
    std::vector<std::string>& heard_;
};

class Other : public engine::Component {};

// Compares with a tolerance, since rotation goes through floating-point sine and cosine and does
// not give exact values.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

}  // namespace

TEST_F(EngineTest, MessagesReachActiveHandlersOnly) {
    GameObject* canvas = GameObject::Create("canvas");
    GameObject* a = GameObject::Create("a", canvas);
    GameObject* hidden = GameObject::Create("hidden", canvas);
    GameObject* deep = GameObject::Create("deep", a);
    // A component without a handler for the message: sending to it must pass quietly.
    canvas->AddComponent<Other>();
    a->AddComponent<Listener>(log);
    hidden->AddComponent<Listener>(log);
    deep->AddComponent<Listener>(log);
    hidden->SetActive(false);

    canvas->SendMessage("OnLocalize");
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "SendMessage stays on the object itself";
    canvas->BroadcastMessage("OnLocalize");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:localize", "deep:localize"}));
    a->SendMessage("NoSuchMessage");
    EXPECT_EQ(Take(), std::vector<std::string>{});

    EXPECT_TRUE(engine::SendMessageToObject("deep", "OnGameCenterLoad", "{\"data\":\"x\"}"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"deep:{\"data\":\"x\"}"}));

    // Takes up the line logged for the object that is not found, so it can be counted.
    engine::DebugLogCapture capture;
    EXPECT_FALSE(engine::SendMessageToObject("hidden", "OnGameCenterLoad", "x")) << "inactive objects are not found";
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(EngineTest, WeakRefReadsAsGoneOnceItsTargetIsFreed) {
    GameObject* go = GameObject::Create("a");
    auto* other = go->AddComponent<Other>();
    engine::WeakRef<GameObject> objectRef(go);
    engine::WeakRef<Other> componentRef(other);
    engine::WeakRef<Other> none;
    EXPECT_EQ(none.Get(), nullptr);

    runner.StepFrame();
    EXPECT_EQ(objectRef.Get(), go);
    EXPECT_EQ(componentRef.Get(), other);
    // Destroy only marks the object; it is freed by the end of the next frame, and from then on
    // both references read as null, the component's along with its object's.
    go->Destroy();
    runner.StepFrame();
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(EngineTest, SearchesFindByNameAndTypeInCreationOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* panel = GameObject::Create("panel", root);
    GameObject* text = GameObject::Create("text", panel);
    GameObject* off = GameObject::Create("off", root);
    off->SetActive(false);
    auto* first = text->AddComponent<Other>();
    auto* second = root->AddComponent<Other>();
    auto* third = off->AddComponent<Other>();

    EXPECT_EQ(GameObject::Find("text"), text);
    EXPECT_EQ(GameObject::Find("off"), nullptr);
    EXPECT_EQ(root->FindChild("panel/text"), text);
    EXPECT_EQ(root->FindChild("off"), off) << "FindChild sees inactive children";
    EXPECT_EQ(root->FindChild("panel/none"), nullptr);

    // Ordered by when the components were added: the one on text came before the one on root. The
    // searches in children below follow the tree instead, the object itself first, so root's comes
    // first there.
    EXPECT_EQ(engine::FindObjectsOfType<Other>(), (std::vector<Other*>{first, second}));
    EXPECT_EQ(engine::FindObjectsOfType<Other>(true), (std::vector<Other*>{first, second, third}));
    EXPECT_EQ(engine::FindObjectOfType<Other>(), first);
    EXPECT_EQ(root->GetComponentsInChildren<Other>(), (std::vector<Other*>{second, first}));
    EXPECT_EQ(root->GetComponentsInChildren<Other>(true), (std::vector<Other*>{second, first, third}));
    EXPECT_EQ(panel->GetComponentInChildren<Other>(), first);
    // The search upward starts at the object itself, so text finds its own component before
    // root's.
    EXPECT_EQ(text->GetComponentInParent<Other>(), first);
    EXPECT_EQ(panel->GetComponentInParent<Other>(), second);
    EXPECT_EQ(panel->GetComponent<Other>(), nullptr);
}

TEST_F(EngineTest, WorldPlacementComposesParentPositionRotationAndScale) {
    GameObject* board = GameObject::Create("board");
    board->transform().SetLocalPosition({100, 50, 0});
    board->transform().SetLocalRotation(90);
    board->transform().SetLocalScale({2, 2, 1});
    GameObject* cell = GameObject::Create("cell", board);
    cell->transform().SetLocalPosition({10, 0, 0});

    // Scale, then rotate, then move: (10, 0) becomes (20, 0), a quarter turn makes it (0, 20), and
    // the board's (100, 50) gives (100, 70).
    ExpectNear(cell->transform().position(), {100, 70, 0});
    cell->transform().SetPosition({100, 50, 0});
    ExpectNear(cell->transform().localPosition(), {0, 0, 0});

    cell->transform().SetLocalPosition({10, 0, 0});
    // By default a change of parent keeps the place in the world, so the board's rotation and
    // scale move into the cell's own local values.
    cell->SetParent(nullptr);
    ExpectNear(cell->transform().position(), {100, 70, 0});
    EXPECT_NEAR(cell->transform().localRotation(), 90, 1e-4);
    ExpectNear(cell->transform().localScale(), {2, 2, 1});

    // With false the local values stay as they are and the place in the world changes instead.
    cell->SetParent(board, false);
    ExpectNear(cell->transform().localPosition(), {100, 70, 0});
}

TEST_F(EngineTest, HierarchyChangesKeepOrderAndRefuseCycles) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(b->siblingIndex(), 2);
    EXPECT_EQ(root->GetChild(3), nullptr);

    engine::DebugLogCapture capture;
    // Would make root a child of its own child. The call leaves the tree unchanged and logs one
    // line.
    root->SetParent(a);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);

    root->SetActive(false);
    // b was never switched off itself, only held inactive by root, so it is active as soon as it
    // leaves.
    b->SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy()) << "leaving an inactive parent activates the object";
    a->SetParent(b);
    EXPECT_TRUE(a->activeInHierarchy());
}

namespace larkspur::fennel {
class PromotionTool {};
}  // namespace larkspur::fennel

TEST(TypeNameTest, DropsNamespacesButNotTemplateArguments) {
    EXPECT_EQ(engine::TypeName<Other>(), "Other");
    EXPECT_EQ(engine::TypeName<larkspur::fennel::PromotionTool>(), "PromotionTool");
    // The outer std:: is dropped, while the template arguments keep theirs.
    EXPECT_EQ(engine::TypeName<std::vector<int>>(), "vector<int, std::allocator<int> >");
}
