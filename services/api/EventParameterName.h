// The standard parameter names of the analytics services' events.
#pragma once
#include <string_view>

namespace larkspur::fennel::api {

struct EventParameterName {
    static constexpr std::string_view ContentID = "fb_content_id";
    static constexpr std::string_view ContentType = "fb_content_type";
    static constexpr std::string_view Description = "fb_description";
    static constexpr std::string_view Level = "fb_level";
};

}  // namespace larkspur::fennel::api
