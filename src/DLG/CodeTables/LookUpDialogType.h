#pragma once
// The code tables the list editor shows, numbered as the main window and the other callers pass
// them (stored as one byte).
#include <cstdint>

enum TLookUpDialogType : std::uint8_t {
    ludt_none = 0,
    ludt_project = 1,
    ludt_location = 2,
    ludt_funcsystem = 3,
    ludt_discipline = 4,
    ludt_contractor = 5,
    ludt_cable_type = 6,
    ludt_cable_code = 7,
    ludt_cable_wire_color = 8,
    ludt_cable_spec = 9,
    ludt_cable_spec_wire = 10,
    ludt_tag_cat = 11,
    ludt_gland_type = 12,
    ludt_gland = 13,
    ludt_row_cat = 14,
    ludt_segregation = 15,
    ludt_message = 16,
};
