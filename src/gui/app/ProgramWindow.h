#pragma once

#include <QWidget>

namespace orv {

class ProgramWindows;

// What every window of the program shares: it is a top-level window laid out right to left, opens at its
// designed screen position, and has no maximize button (minimize and close stay). Return or Enter presses
// the push button that has the focus.
class ProgramWindow : public QWidget
{
    Q_OBJECT

public:
    ProgramWindow(ProgramWindows& windows, QWidget* parent = nullptr);

    ProgramWindows& windows() const { return m_windows; }

    // Where a window designed at `designed` (its frame's position, its client size) goes on a screen whose
    // free area is `available`: at its designed place when it fits there whole, frame included; otherwise
    // moved left and up just enough to fit, and to the area's top-left corner when it is larger.
    static QPoint placeWithin(const QRect& designed, const QRect& available);

protected:
    // Places the window at its designed position with its designed client size, moved onto the screen
    // where a small screen (1024 x 768) would cut it off.
    void placeAt(int left, int top, int width, int height);
    // Qt paints the caption of a button or label in the application's direction (right to left), whatever
    // the widget's own: a caption of a control laid out the other way reads in that control's direction.
    void keepCaptionDirections();
    // Closing a secondary window shows the main window again and only hides this one.
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter that the focused push button leaves unhandled press it, as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    // What happens besides showing the main window when the user closes this window.
    virtual void afterClose() {}
    // Windows that hand back to the main window when closed.
    virtual bool returnsToMainWindow() const { return true; }

private:
    ProgramWindows& m_windows;
};

} // namespace orv
