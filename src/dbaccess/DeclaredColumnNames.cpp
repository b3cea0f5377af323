#include "DeclaredColumnNames.h"

const QStringList &DeclaredViewColumnNames()
{
    static const QStringList names{
        // QVX_CABLE_BATCH
        "b_Cable_type", "b_Current_correction_factor", "b_Current_rating", "b_Description", "b_Estimated_length",
        "b_From_equipment", "b_From_gland_size", "b_From_gland_type", "b_From_node", "b_From_tara_length",
        "b_Inserted_by", "b_Inserted_date", "b_Installation_reference_method", "b_Installed_length", "b_Max_current",
        "b_Max_length", "b_Max_start_voltage_drop", "b_Max_voltage_drop", "b_Pulled_length", "b_Remark",
        "b_Routed_length", "b_Routed_plus_tara_length", "b_Start_current_factor", "b_To_equipment",
        "b_To_gland_size", "b_To_gland_type", "b_To_node", "b_To_tara_length", "b_Updated_by", "b_Updated_date",
        "b_Via_nodes",
        // QVX_SEGMENTS_CAD
        "from_node_location", "from_node_no", "from_node_x", "from_node_y", "from_node_z", "to_node_location",
        "to_node_no", "to_node_x", "to_node_y", "to_node_z"};
    return names;
}
