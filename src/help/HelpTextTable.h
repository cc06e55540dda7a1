// Every text of the help menu and of the ten help pages, in one read-only table.
#pragma once

#include <span>
#include <string_view>

inline constexpr int HelpMenuItems = 15;  // shown on rows 4 to 18 of the help menu
inline constexpr int HelpPageCount = 10;
inline constexpr int HelpPageItems = 23;  // shown on rows 1 to 23 of a page
inline constexpr int HelpTextItems = HelpMenuItems + HelpPageCount * HelpPageItems;
inline constexpr int HelpItemWidth = 80;  // no item is wider than the screen

// The menu's items first, then the pages in the order of the topics. Each item is one line of
// CP437 text; an empty item is an empty line (a spacer, in the menu).
std::span<const std::string_view, HelpTextItems> HelpTextTable();
