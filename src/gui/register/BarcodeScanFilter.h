#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace orv {

// Tells a barcode scanner's typing from a person's, in one window, whichever of its controls has the focus.
//
// A USB scanner types like a keyboard: the characters of the code, then Enter, a few milliseconds apart
// (about 10 ms is usual, 30 ms slow). People type 80 ms and more apart; only two keys caught together
// come closer. So a run of digits, each at most kMaxGapMs after the key before it, begun after a pause and
// ended by Enter within kMaxGapMs, is a scan: scanned() gets its digits and no control gets any of its
// keys. Digits that may begin a scan are held back until that is known, kHoldMs at most; when they turn
// out to be typing, the control they were typed into gets them, in order, unchanged (a typed digit shows
// up to kHoldMs later than it would otherwise).
//
// Times are the window system's own time stamps of the key presses, so that a busy moment of the program
// neither makes typing look fast nor a scan slow. A key without one (sent by the program itself, not by a
// keyboard) is typing. A scan that the program could not follow whole (a digit held back too long) ends
// as typing too: part of a scan never opens anything.
class BarcodeScanFilter : public QObject
{
    Q_OBJECT

public:
    // Watches the keys `window` gets while it is the active window; filters the application's events.
    explicit BarcodeScanFilter(QWidget* window);
    ~BarcodeScanFilter() override;

    // Controls whose keys are never taken for a scan, while `exempt` says so: a scanner typing into them
    // types as it always did.
    void setExempt(std::function<bool(QWidget* focus)> exempt) { m_exempt = std::move(exempt); }

    static constexpr int kMaxGapMs = 50;
    static constexpr int kHoldMs = 80;

signals:
    // After the key event that ended the scan.
    void scanned(const QString& digits);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey
    {
        QPointer<QWidget> receiver;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 nativeScanCode;
        quint32 nativeVirtualKey;
        quint32 nativeModifiers;
        QString text;
        quint64 timestamp;
        QChar digit; // as an ASCII digit
    };

    bool keyPressed(QWidget* receiver, QKeyEvent* key);
    void hold(QWidget* receiver, const QKeyEvent* key, QChar digit);
    // The held digits were typing: each reaches its control now.
    void release();

    QWidget* m_window;
    std::function<bool(QWidget*)> m_exempt;
    QList<HeldKey> m_held;
    QTimer m_holdTimer;
    quint64 m_lastKeyTime = 0; // of the window's last key press; 0: none, or one without a time
    bool m_releasing = false;
};

} // namespace orv
