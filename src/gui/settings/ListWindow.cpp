#include "gui/settings/ListWindow.h"

namespace orv {

ListWindow::ListWindow(List list, ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent), m_list(list)
{
    if (list == List::Colors) {
        setObjectName(QStringLiteral("TForm6"));
        setWindowTitle(QStringLiteral("درج و ویرایش رنگ"));
        placeAt(585, 329, 347, 193);
    } else {
        setObjectName(QStringLiteral("TForm7"));
        setWindowTitle(QStringLiteral("درج و ویروایش مدل"));
        placeAt(537, 274, 347, 197);
    }
}

} // namespace orv
