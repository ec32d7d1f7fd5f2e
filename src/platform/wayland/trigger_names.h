// Where `zurvane --trigger` reaches the running tool on the D-Bus session bus: the tool's app id
// as the name, owned by the first copy only, and one object with one method.
#pragma once

#include <string_view>

#include "product.h"

namespace zurvane {

inline constexpr std::string_view trigger_bus_name = product::app_id;
inline constexpr char trigger_object_path[] = "/io/github/zurvane/Zurvane";
inline constexpr char trigger_interface[] = "io.github.zurvane.Zurvane.Trigger";
inline constexpr char trigger_method[] = "Press";

}  // namespace zurvane
