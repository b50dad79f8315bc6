/*
 * Plain functions that give the about box and the splash their text, links, link colours and
 * timing, with no window code of their own. Each returns its result from its arguments or from
 * fixed strings; none keeps state between calls.
 */
#include "engine/about_rules.h"

#include <QCoreApplication>

#include <cmath>

namespace haltbox {

QString makerWebsite()
{
    return QStringLiteral("https://morvane.example");
}

QString makerEmail()
{
    return QStringLiteral("hb@morvane.example");
}

QString makerMailLink()
{
    // Built from makerEmail(), so the link and the shown address cannot differ.
    return QStringLiteral("mailto:") + makerEmail();
}

QString productNoticeText()
{
    // QT_TRANSLATE_NOOP only marks each paragraph for extraction. The loop below translates it at
    // run time under the same context, so both context strings must match.
    static const char* const paragraphs[] = {
        // A paragraph to a text, in the user's language.
        QT_TRANSLATE_NOOP(
            "haltbox::ProductNotice",
            "HaltBox ends your desktop session at the moment you choose: it logs you off, reboots or shuts "
            "down the machine, plainly or forcefully."),
        QT_TRANSLATE_NOOP(
            "haltbox::ProductNotice",
            "Before it does, it can warn you, empty the folders you have listed and eject the media of the "
            "drives you have chosen."),
        QT_TRANSLATE_NOOP(
            "haltbox::ProductNotice",
            "Folder clearing removes the files directly inside each listed folder, and nothing else: "
            "subfolders stay, and links are removed as links. Choose its folders with care."),
        QT_TRANSLATE_NOOP(
            "haltbox::ProductNotice",
            "Settings are kept for the current user only; haltbox-reg reads and writes them for scripts "
            "and for moving them to another machine."),
        QT_TRANSLATE_NOOP(
            "haltbox::ProductNotice",
            "HaltBox comes with no warranty. Save your work before the termination moment: programs that "
            "are still running may lose what they have not saved."),
    };
    QString text = QStringLiteral("HaltBox");
    for (const char* paragraph : paragraphs)
        text += QStringLiteral("\r\n\r\n") + QCoreApplication::translate("haltbox::ProductNotice", paragraph);
    return text;
}

int pickLogo(double random, int count)
{
    // A non-positive count leaves no alternative to pick, so the box keeps its own logo.
    if (count <= 0)
        return 1;
    // For example, random 0.5 and count 4 give floor(2.0) + 1 = 3. The clamp below keeps a random
    // of exactly 1.0 (which gives 5) at 4, and a negative random at 1.
    const int k = static_cast<int>(std::floor(random * count)) + 1;
    return k < 1 ? 1 : (k > count ? count : k);
}

LinkLook linkLook(bool hovered)
{
    return hovered ? LinkLook{255, 0, 0, true} : LinkLook{0, 0, 255, false};
}

float secondsSinceMidnight(const QDateTime& moment)
{
    // For example, 01:00:00.250 gives 3600.25. Near the end of the day a float resolves steps of
    // roughly 0.008 s, which is fine enough for the three-second test.
    return static_cast<float>(moment.time().msecsSinceStartOfDay()) / 1000.0f;
}

bool splashClickCloses(float shownAtSeconds, float nowSeconds)
{
    // Strictly more than three: shown at 10.0 and clicked at 13.0 keeps the splash, while 13.5
    // closes it.
    return nowSeconds - shownAtSeconds > 3.0f;
}

} // namespace haltbox
