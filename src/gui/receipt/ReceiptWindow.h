#pragma once

#include "gui/app/ProgramWindow.h"

namespace orv {

class DBEdit;

// The receipt window: entering a new receipt and editing an existing one. It holds no data of its own;
// its controls are bound to the shared receipts data set.
class ReceiptWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit ReceiptWindow(ProgramWindows& windows, QWidget* parent = nullptr);

    // The new-entry command ("ورودی جدید"), as the main window runs it.
    void newEntry();
    // Shows the colour edit again (the main window's inquiry does this after opening a receipt).
    void showColourEdit();

private:
    DBEdit* m_colourEdit;
};

} // namespace orv
