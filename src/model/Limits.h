#pragma once

// How much the catalogue's columns hold. The schema, the catalogue file, the command line and the dialogs
// check against these same numbers, so that nothing one of them accepts is refused by another.
namespace Limits {

// Characters in a group's name.
inline constexpr int kGroupName = 50;
// Characters in a shortcut's name, path or parameters.
inline constexpr int kText = 512;
// The range of the catalogue's small integer columns: indexes, group order, run counts, window modes.
inline constexpr int kSmallIntMax = 32767;
inline constexpr int kSmallIntMin = -32768;

} // namespace Limits
