#pragma once
// Room names are three-digit decimal numbers ("000" to "100"); several parts of the game read a
// name (a room, the control just pressed on the map) as that number.

#include <optional>
#include <string_view>

namespace orv {

/// The name read as a decimal integer (spaces around it and a leading '+' allowed, as the game has
/// always read them), or nothing when it is not a number or does not fit an int. Callers that
/// count a non-number as room 0 write `RoomNumber(name).value_or(0)`.
std::optional<int> RoomNumber(std::string_view name);

/// A room's name: three digits from "000" to "100" ("MainMenu" and test scenes are no rooms).
bool isRoomName(std::string_view name);

}  // namespace orv
