// What deepfold-cli render runs. The drawing (RenderScene.cpp) links SDL and the libraries behind it,
// so deepfold-cli, whose other commands do not draw, hands the words over to deepfold-cli-render
// beside it instead (RenderHandOver.cpp); a program links one of the two.
#pragma once
#include <iosfwd>

#include "app/cli/Command.h"

namespace cli {

inline constexpr const char* kRenderTool = "deepfold-cli render";

int RunRender(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace cli
