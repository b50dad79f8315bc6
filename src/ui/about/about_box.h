#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace haltbox {

class Shell;

// A source of random numbers in [0, 1).
using RandomSource = std::function<double()>;

// The about box: the name, a logo picked at random from six, the product notice, the version and
// two links (the maker's web site and e-mail) that turn red and underlined under the pointer and
// open with their default action when clicked. "OK" (Enter or Escape) closes it. It deletes itself
// when it closes.
class AboutBox final : public QDialog
{
    Q_OBJECT
public:
    // `random` gives the one number that picks the logo; the program's own is seeded with the
    // seconds since midnight.
    AboutBox(Shell& shell, RandomSource random, QWidget* parent = nullptr);

    // The logo shown: 1 for the box's own, 2 to 6 for the alternatives.
    int logoNumber() const { return m_logo; }
    // The picture file of logo number k (1 to 6).
    static QString logoFile(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setLinkLook(QLabel* label, bool hovered);
    void followLink(const QLabel* link);

    Shell& m_shell;
    int m_logo = 1;
    QLabel* m_websiteLink = nullptr;
    QLabel* m_emailLink = nullptr;
    QPushButton* m_okButton = nullptr;
};

} // namespace haltbox
