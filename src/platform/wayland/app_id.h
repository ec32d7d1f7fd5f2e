// The tool's names on a Linux desktop, kept for good: the app id (its desktop file is
// "<app id>.desktop", which the desktop portal identifies the tool by) and the name, object and
// interface on the D-Bus session bus through which `zurvane --trigger` reaches the running tool.
#pragma once

namespace zurvane {

inline constexpr char app_id[] = "io.github.zurvane.Zurvane";

inline constexpr char trigger_bus_name[] = "io.github.zurvane.Zurvane";
inline constexpr char trigger_object_path[] = "/io/github/zurvane/Zurvane";
inline constexpr char trigger_interface[] = "io.github.zurvane.Zurvane.Trigger";
inline constexpr char trigger_method[] = "Press";

}  // namespace zurvane
