#pragma once

#include "gui/app/ProgramWindow.h"

namespace orv {

// The print settings window: the eight texts printed on every receipt.
class PrintSettingsWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit PrintSettingsWindow(ProgramWindows& windows, QWidget* parent = nullptr);
};

} // namespace orv
