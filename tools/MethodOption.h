#pragma once
// The method option of the commands that value hands, declared once.
#include <string>

#include "engine/Method.h"
#include "tools/Commands.h"

namespace bj::cli {

// --method classic|exact, setting `method`.
CommandOption MethodOption(Method& method);

}  // namespace bj::cli
