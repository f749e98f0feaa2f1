#pragma once

#include "gui/app/ProgramWindow.h"

namespace orv {

// The backup window: copies the database into a chosen folder under a time-stamped name.
class BackupWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit BackupWindow(ProgramWindows& windows, QWidget* parent = nullptr);
};

} // namespace orv
