#pragma once

#include <QDateTime>
#include <QString>

namespace haltbox {

// The rules of the about box (AboutBox) and the splash (SplashScreen), apart from the windows.

// The maker's addresses, as the about box's links show them.
QString makerWebsite();  // the web address, shown and opened as it is
QString makerEmail();    // the e-mail address
QString makerMailLink(); // "mailto:" + the e-mail address

// The product notice: "HaltBox", then five paragraphs, each after two line breaks (CR LF each).
QString productNoticeText();

// The logo the about box shows, from a random number in [0, 1) and the number of alternative logos:
// k = whole part of (random * count) + 1, so 1 to count; 1 keeps the box's own logo, any other k
// shows alternative k - 2.
int pickLogo(double random, int count);

// A link label's look: blue, not underlined, while the pointer is away; red and underlined while it
// is over the label.
struct LinkLook
{
    int red = 0;
    int green = 0;
    int blue = 255;
    bool underlined = false;
};
LinkLook linkLook(bool hovered);

// Seconds since the midnight before `moment`, as the splash keeps them (single precision).
float secondsSinceMidnight(const QDateTime& moment);

// Whether a click on the splash closes it: only when more than three seconds have passed since it
// was shown. Across midnight the difference is negative, so a click does nothing then.
bool splashClickCloses(float shownAtSeconds, float nowSeconds);

} // namespace haltbox
