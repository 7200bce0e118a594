/*
 * Holds one selection of kind and options per engine and builds from it the clients that stand
 * behind the facades. Use stores the selection first and then makes the facades let go of what
 * they hold, while the Make functions read the selection at the moment they are called. A client
 * therefore belongs to the selection that was current when it was made. Each factory leaves its
 * switch for the placeholder, which serves Dummy and a value outside the enum alike.
 */
#include "services/api/Services.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "services/android/CloudSyncClient.h"
#include "services/android/FacebookToolBridge.h"
#include "services/android/FirebaseToolBridge.h"
#include "services/android/GameCenterClient.h"
#include "services/android/PromotionToolBridge.h"
#include "services/api/CloudSync.h"
#include "services/api/FacebookTool.h"
#include "services/api/FirebaseTool.h"
#include "services/api/GameCenter.h"
#include "services/api/PromotionTool.h"
#include "services/desktop/CloudFolder.h"
#include "services/desktop/CloudSyncClient.h"
#include "services/desktop/FacebookToolBridge.h"
#include "services/desktop/FirebaseToolBridge.h"
#include "services/desktop/GameCenterClient.h"
#include "services/desktop/PromotionToolBridge.h"
#include "services/dummy/CloudSyncClient.h"
#include "services/dummy/FacebookToolBridge.h"
#include "services/dummy/FirebaseToolBridge.h"
#include "services/dummy/GameCenterClient.h"
#include "services/dummy/PromotionToolBridge.h"

namespace larkspur::fennel::api {
namespace {

// The defaults are the state before the first Use: placeholders, no folders and no native bridge.
struct Selection {
    ServiceKind kind = ServiceKind::Dummy;
    ServiceOptions options;
};

// Per engine; the engine's thread only.
Selection& S() { return engine::Engine::Required("Services").Service<Selection>(); }

}  // namespace

bool Services::Use(ServiceKind kind, ServiceOptions options) {
    bool accepted = true;
    // The kind is lowered before it is stored, so Kind() reports Dummy afterwards and the Android
    // factories can rely on a bridge that is not null.
    if (kind == ServiceKind::Android && !options.nativeBridge) {
        engine::Debug::LogError("Services: android needs a native bridge; using the placeholders");
        kind = ServiceKind::Dummy;
        accepted = false;
    }
    // Stored ahead of the resets, so a client made from here on already follows the new selection.
    // The options are replaced as a whole: a folder left empty in this call goes back to its
    // default, whatever an earlier call had set.
    S() = Selection{kind, std::move(options)};
    GameCenter::Reset();
    FirebaseTool::Reset();
    FacebookTool::Reset();
    // Only a CloudSync that exists: asking for the instance would make one.
    for (CloudSync* cloud : engine::FindObjectsOfType<CloudSync>(true))
        cloud->ResetClient();
    // Only the bridge goes; pictures already decoded stay in the tool's memory.
    for (PromotionTool* promotion : engine::FindObjectsOfType<PromotionTool>(true))
        promotion->ResetBridge();
    return accepted;
}

ServiceKind Services::Kind() { return S().kind; }
// The reference looks into the live selection, so the next Use changes what it shows; copy what
// has to outlast that.
const ServiceOptions& Services::Options() { return S().options; }

std::filesystem::path Services::ProfileDir() {
    const auto& dir = S().options.profileDir;
    // The default is worked out on each call and not written back, so Options().profileDir stays
    // empty.
    return dir.empty() ? engine::Application::PersistentDataPath() : dir;
}

std::filesystem::path Services::CloudDir() {
    const auto& dir = S().options.cloudDir;
    // With neither folder set, the default follows the persistent data path: a profile folder
    // "a/profile" gives "a/cloud".
    return dir.empty() ? desktop::CloudFolder::DefaultFor(ProfileDir()) : dir;
}

std::unique_ptr<common::IGameCenterClient> Services::MakeGameCenterClient() {
    switch (S().kind) {
        case ServiceKind::Desktop: return std::make_unique<desktop::GameCenterClient>(CloudDir());
        case ServiceKind::Android: return std::make_unique<android::GameCenterClient>(S().options.nativeBridge);
        case ServiceKind::Dummy: break;
    }
    return std::make_unique<dummy::GameCenterClient>();
}

std::unique_ptr<common::ICloudSyncClient> Services::MakeCloudSyncClient() {
    switch (S().kind) {
        case ServiceKind::Desktop: return std::make_unique<desktop::CloudSyncClient>();
        case ServiceKind::Android: return std::make_unique<android::CloudSyncClient>();
        case ServiceKind::Dummy: break;
    }
    return std::make_unique<dummy::CloudSyncClient>();
}

std::unique_ptr<common::IFirebaseToolBridge> Services::MakeFirebaseToolBridge() {
    switch (S().kind) {
        case ServiceKind::Desktop: return std::make_unique<desktop::FirebaseToolBridge>(ProfileDir());
        case ServiceKind::Android: return std::make_unique<android::FirebaseToolBridge>(S().options.nativeBridge);
        case ServiceKind::Dummy: break;
    }
    return std::make_unique<dummy::FirebaseToolBridge>();
}

std::unique_ptr<common::IFacebookToolBridge> Services::MakeFacebookToolBridge() {
    switch (S().kind) {
        case ServiceKind::Desktop: return std::make_unique<desktop::FacebookToolBridge>();
        case ServiceKind::Android: return std::make_unique<android::FacebookToolBridge>(S().options.nativeBridge);
        case ServiceKind::Dummy: break;
    }
    return std::make_unique<dummy::FacebookToolBridge>();
}

std::unique_ptr<common::IPromotionToolBridge> Services::MakePromotionToolBridge() {
    switch (S().kind) {
        case ServiceKind::Desktop: {
            const std::filesystem::path& pictures = S().options.picturesDir;
            // The share address goes in as a function, so the remote configuration is read when
            // the bridge calls it and not while the bridge is being built.
            return std::make_unique<desktop::PromotionToolBridge>(
                [] { return FirebaseTool::GetRemoteConfigString("ShareUrl"); },
                pictures.empty() ? desktop::PromotionToolBridge::DefaultPicturesFolder() : pictures);
        }
        case ServiceKind::Android: return std::make_unique<android::PromotionToolBridge>(S().options.nativeBridge);
        case ServiceKind::Dummy: break;
    }
    return std::make_unique<dummy::PromotionToolBridge>();
}

}  // namespace larkspur::fennel::api
