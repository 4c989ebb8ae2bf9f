/*
 * Derives every colour of the artwork from the skin library. skins() builds a cached table of each
 * skin's name, window colour and control darkness. The face functions turn a skin and a state into
 * a Shade by blending that window colour with white, black or grey through mix. The one exception
 * is lightFace for dark-control skins, which uses fixed greys alone.
 */
#include "Palette.h"

#include "SkinTypes.h"

#include <algorithm>
#include <cmath>

namespace artgen {

const std::array<SkinLook, 5>& skins() {
    // Built on the first call and shared by every later call; entry c is the button colour whose
    // numeric value is c.
    static const std::array<SkinLook, 5> table = [] {
        std::array<SkinLook, 5> t;
        for (int c = 0; c < kSkinCount; ++c) {
            const auto colour = static_cast<TButtonColor>(c);
            QString name = SkinName(colour);
            name[0] = name[0].toUpper();
            // qGray gives the caption's weighted brightness; above 128 the caption counts as
            // light, so the skin gets dark controls with light glyphs.
            const bool lightCaption = qGray(ColorToRGB(DefaultCaptionColor(colour)).rgb()) > 128;
            t[c] = {name, ColorToRGB(SkinWindowColor(colour)), lightCaption};
        }
        return t;
    }();
    return table;
}

// Returns the first skin whose picture style matches, scanning in button-colour order.
int skinOfStyle(int style) {
    for (int c = 0; c < kSkinCount; ++c)
        if (ButtonColorToPicstyle(static_cast<TButtonColor>(c)) == style) return c;
    return -1;
}

// Rounded and then clamped, so a t outside 0..1 still gives 0..255: a=100, b=200, t=0.25 gives
// 125.
static int channel(double a, double b, double t) {
    return std::clamp(static_cast<int>(std::lround(a + (b - a) * t)), 0, 255);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor(channel(a.red(), b.red(), t), channel(a.green(), b.green(), t), channel(a.blue(), b.blue(), t),
                  channel(a.alpha(), b.alpha(), t));
}

// Both targets keep c's own alpha, so only the colour moves: lighter of (0, 0, 200) by 0.5 is
// (128, 128, 228).
QColor lighter(const QColor& c, double t) { return mix(c, QColor(255, 255, 255, c.alpha()), t); }
QColor darker(const QColor& c, double t) { return mix(c, QColor(0, 0, 0, c.alpha()), t); }
QColor grey(int v, int alpha) { return QColor(v, v, v, alpha); }

QColor withAlpha(const QColor& c, double alpha) {
    QColor r = c;
    r.setAlpha(std::clamp(static_cast<int>(std::lround(alpha * 255)), 0, 255));
    return r;
}

// A grey with a faint trace of the skin, so disabled controls still belong to their skin.
static QColor tintedGrey(const SkinLook& skin, int v, double tint) { return mix(grey(v), skin.window, tint); }

Shade disabledFace(const SkinLook& skin) {
    return {tintedGrey(skin, 246, 0.04),
            tintedGrey(skin, 226, 0.06),
            tintedGrey(skin, 190, 0.08),
            grey(172),
            grey(255, 150),
            0.25,
            0.6,
            false};
}

Shade lightFace(const SkinLook& skin, int state) {
    const QColor w = skin.window;
    // Tested before darkControls, so every skin shares one disabled look.
    if (state == Disabled) return disabledFace(skin);
    if (skin.darkControls) {
        switch (state) {
        case Hover:
            return {grey(124), grey(66), grey(24), grey(255), grey(0, 120), 0.30, 0.40, false};
        case Pressed:
            return {grey(36), grey(60), grey(12), grey(228), grey(0, 90), 0.06, 0.0, true};
        default:
            return {grey(100), grey(46), grey(18), grey(242), grey(0, 120), 0.26, 0.34, false};
        }
    }
    switch (state) {
    case Hover:
        return {grey(255), lighter(w, 0.64), w, darker(w, 0.45), grey(255, 200), 0.55, 1.0, false};
    case Pressed:
        return {lighter(w, 0.60), lighter(w, 0.80), darker(w, 0.42), darker(w, 0.62), grey(255, 110), 0.10, 0.0, true};
    default:
        return {
            lighter(w, 0.95), lighter(w, 0.78), darker(w, 0.28), darker(w, 0.52), grey(255, 200), 0.40, 0.85, false};
    }
}

Shade vividFace(const SkinLook& skin, int state) {
    const QColor w = skin.window;
    switch (state) {
    case Hover:
        return {lighter(w, 0.46), lighter(w, 0.10), darker(w, 0.30), grey(255), grey(0, 80), 0.30, 0.55, false};
    case Pressed:
        return {darker(w, 0.24), darker(w, 0.04), darker(w, 0.48), grey(240), grey(0, 90), 0.08, 0.0, true};
    // The window colour is reduced to its own brightness and lightened 45% towards white, then
    // given back 12% of the skin colour, so the face stays pale yet hints at its skin.
    case Disabled: {
        const QColor g = grey(qGray(w.rgb()));
        const QColor base = mix(lighter(g, 0.45), w, 0.12);
        return {lighter(base, 0.25), base, darker(base, 0.22), lighter(base, 0.55), grey(0, 40), 0.2, 0.4, false};
    }
    // Normal and any other state value land here.
    default:
        return {lighter(w, 0.30), darker(w, 0.06), darker(w, 0.38), grey(255), grey(0, 90), 0.26, 0.45, false};
    }
}

}  // namespace artgen
