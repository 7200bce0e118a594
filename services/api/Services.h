// Chooses the implementation behind the facades, for the current engine. Call it before
// FennelSDK::Initialize; until it is called the placeholders serve.
#pragma once
#include <filesystem>
#include <memory>

#include "services/api/ServiceKind.h"
#include "services/api/ServiceOptions.h"
#include "services/common/ICloudSyncClient.h"
#include "services/common/IFacebookToolBridge.h"
#include "services/common/IFirebaseToolBridge.h"
#include "services/common/IGameCenterClient.h"
#include "services/common/IPromotionToolBridge.h"

namespace larkspur::fennel::api {

class Services {
public:
    // Selects the kind and drops the clients made before, so the facades' next Initialize makes new
    // ones. Android without a native bridge is refused with one line and selects Dummy (false).
    static bool Use(ServiceKind kind, ServiceOptions options = {});
    static ServiceKind Kind();
    static const ServiceOptions& Options();
    // The folders the desktop clients use, with the defaults filled in.
    static std::filesystem::path ProfileDir();
    static std::filesystem::path CloudDir();

    // Clients of the selected kind, for the facades.
    static std::unique_ptr<common::IGameCenterClient> MakeGameCenterClient();
    static std::unique_ptr<common::ICloudSyncClient> MakeCloudSyncClient();
    static std::unique_ptr<common::IFirebaseToolBridge> MakeFirebaseToolBridge();
    static std::unique_ptr<common::IFacebookToolBridge> MakeFacebookToolBridge();
    static std::unique_ptr<common::IPromotionToolBridge> MakePromotionToolBridge();
};

// The same as Services::Use.
inline bool UseServices(ServiceKind kind, ServiceOptions options = {}) { return Services::Use(kind, std::move(options)); }

}  // namespace larkspur::fennel::api
