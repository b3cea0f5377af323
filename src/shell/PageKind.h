#pragma once
// The five object pages of the main window, in the order of its tool-bar buttons' slots.

enum class TPageKind { Cables, Equipment, Cableways, Nodes, Drums };

inline constexpr int PageKindCount = 5;
