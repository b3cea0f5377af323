-- Moves every identity sequence past the keys inserted with explicit values.
GO
SELECT setval(pg_get_serial_sequence('cable', 'cable_seq_no'), GREATEST(COALESCE((SELECT MAX(CABLE_SEQ_NO) FROM CABLE), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cable_gland', 'gland_seq_no'), GREATEST(COALESCE((SELECT MAX(GLAND_SEQ_NO) FROM CABLE_GLAND), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('node', 'node_seq_no'), GREATEST(COALESCE((SELECT MAX(NODE_SEQ_NO) FROM NODE), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('tag', 'tag_seq_no'), GREATEST(COALESCE((SELECT MAX(TAG_SEQ_NO) FROM TAG), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('segment', 'segment_seq_no'), GREATEST(COALESCE((SELECT MAX(SEGMENT_SEQ_NO) FROM SEGMENT), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cableway_type', 'cwt_seq_no'), GREATEST(COALESCE((SELECT MAX(CWT_SEQ_NO) FROM CABLEWAY_TYPE), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cableway', 'cwy_seq_no'), GREATEST(COALESCE((SELECT MAX(CWY_SEQ_NO) FROM CABLEWAY), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('node_connection', 'nco_seq_no'), GREATEST(COALESCE((SELECT MAX(NCO_SEQ_NO) FROM NODE_CONNECTION), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('installation_reference_method', 'irm_seq_no'), GREATEST(COALESCE((SELECT MAX(IRM_SEQ_NO) FROM INSTALLATION_REFERENCE_METHOD), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cable_spec', 'cable_spec_seq_no'), GREATEST(COALESCE((SELECT MAX(CABLE_SPEC_SEQ_NO) FROM CABLE_SPEC), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cable_type', 'cable_type_seq_no'), GREATEST(COALESCE((SELECT MAX(CABLE_TYPE_SEQ_NO) FROM CABLE_TYPE), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cable_route_via', 'rov_seq_no'), GREATEST(COALESCE((SELECT MAX(ROV_SEQ_NO) FROM CABLE_ROUTE_VIA), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('base_language_texts', 'seq_no'), GREATEST(COALESCE((SELECT MAX(SEQ_NO) FROM BASE_LANGUAGE_TEXTS), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cable_code', 'cco_seq_no'), GREATEST(COALESCE((SELECT MAX(CCO_SEQ_NO) FROM CABLE_CODE), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cable_spec_wire', 'cab_spec_w_seq_no'), GREATEST(COALESCE((SELECT MAX(CAB_SPEC_W_SEQ_NO) FROM CABLE_SPEC_WIRE), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('cable_wire', 'cable_wire_seq_no'), GREATEST(COALESCE((SELECT MAX(CABLE_WIRE_SEQ_NO) FROM CABLE_WIRE), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('conn', 'conn_seq_no'), GREATEST(COALESCE((SELECT MAX(CONN_SEQ_NO) FROM CONN), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('func_system', 'func_system_seq_no'), GREATEST(COALESCE((SELECT MAX(FUNC_SYSTEM_SEQ_NO) FROM FUNC_SYSTEM), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('languages', 'seq_no'), GREATEST(COALESCE((SELECT MAX(SEQ_NO) FROM LANGUAGES), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('location', 'location_seq_no'), GREATEST(COALESCE((SELECT MAX(LOCATION_SEQ_NO) FROM LOCATION), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('log', 'id'), GREATEST(COALESCE((SELECT MAX(ID) FROM LOG), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('segregation', 'segregation_seq_no'), GREATEST(COALESCE((SELECT MAX(SEGREGATION_SEQ_NO) FROM SEGREGATION), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('signal', 'signal_seq_no'), GREATEST(COALESCE((SELECT MAX(SIGNAL_SEQ_NO) FROM SIGNAL), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('termpoint', 'term_seq_no'), GREATEST(COALESCE((SELECT MAX(TERM_SEQ_NO) FROM TERMPOINT), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('termrow', 'term_row_seq_no'), GREATEST(COALESCE((SELECT MAX(TERM_ROW_SEQ_NO) FROM TERMROW), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('translations', 'seq_no'), GREATEST(COALESCE((SELECT MAX(SEQ_NO) FROM TRANSLATIONS), 0), 0) + 1, false)
GO
SELECT setval(pg_get_serial_sequence('translations_labels', 'seq_no'), GREATEST(COALESCE((SELECT MAX(SEQ_NO) FROM TRANSLATIONS_LABELS), 0), 0) + 1, false)
GO
