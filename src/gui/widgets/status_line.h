#pragma once

#include <QLabel>
#include <QStringList>

namespace sibratarvel {

// Statut, the status line: what the last conversion or settings step did. It
// keeps one height whatever it says, so the window never moves under the
// operator's eyes: the message is laid out on at most three lines, a path
// between « » is broken only after one of its backslashes, and what does not
// fit ends in "…", the whole message staying in the tool tip.
class StatusLine : public QLabel {
    Q_OBJECT

  public:
    static constexpr int kLines = 3;

    explicit StatusLine(QWidget* parent);

    // Shows `message`; text() keeps it whole.
    void say(const QString& message);

    // The lines as they are drawn in the present width, spaces as spaces.
    QStringList shownLines() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textArea() const;
    // The message with its paths held together, and the lines it makes in `width`.
    QStringList layOut(int width) const;
};

} // namespace sibratarvel
