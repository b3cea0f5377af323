#pragma once
// The schema's spelling of the view columns that are not all upper case. PostgreSQL folds bare
// names to lower case when a view is created, so result headers are mapped back through this
// list (every other name of the schema is upper case).
#include <QStringList>

const QStringList &DeclaredViewColumnNames();
