#pragma once

#include "gui/app/ProgramWindow.h"

namespace orv {

// The colour and the model list windows: one class, configured for either list. They are shown over the
// receipt window and closing them only hides them.
class ListWindow : public ProgramWindow
{
    Q_OBJECT

public:
    enum class List { Colors, Models };

    ListWindow(List list, ProgramWindows& windows, QWidget* parent = nullptr);

    List list() const { return m_list; }

protected:
    bool returnsToMainWindow() const override { return false; }

private:
    List m_list;
};

} // namespace orv
