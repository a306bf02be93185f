#pragma once

#include <array>
#include <vector>

#include "core/design/ContrastPair.hpp"
#include "core/design/Curve.hpp"
#include "core/design/RGB.hpp"
#include "core/design/TokenSize.hpp"
#include "core/design/TypeToken.hpp"

namespace vz::DesignTokens {

// A curve with whether the change may move or scale elements (false for hover changes and under
// Reduce Motion, where things only fade).
struct CurveMoves {
    Curve curve;
    bool moves;
    constexpr bool operator==(const CurveMoves&) const = default;
};

// The design language of the system's windows: the settings window and strip editor, the welcome
// window, the menu-pick panel and the suggestion card.
struct ZezizIdu {
    // A window palette, one for each of light and dark, each with an increased-contrast form.
    struct Colors {
        RGB canvas;
        RGB surface;
        RGB ink;
        RGB secondary;
        RGB accent;
        RGB selection;
        RGB line;

        static const Colors& light();
        static const Colors& dark();
        static const Colors& lightHighContrast();
        static const Colors& darkHighContrast();
        static const Colors& colors(bool dark, bool increasedContrast);

        // What is drawn on `accent` (a prominent button's title, a selected badge's symbol):
        // white where it reads there, else `canvas` (the dark palettes' accents are light).
        RGB onAccent() const;

        // Nine pairs: ink, secondary and accent on surface, canvas and selection; and what is
        // drawn on the accent.
        std::vector<ContrastPair> contrastPairs() const;
        // Lines on surface and canvas: 3.0 under increased contrast, else 1.4.
        std::vector<ContrastPair> borderPairs(bool increasedContrast) const;

        bool operator==(const Colors&) const = default;
    };

    // The settings window and the strip editor.
    struct Settings {
        static constexpr double sidebarWidth = 260;
        static constexpr Size pageSize{560, 620};
        static constexpr Size editorSize{972, 700};
        static constexpr double inspectorWidth = 260;
        static constexpr double inset = 32;
        static constexpr double trayPadding = 8;
        static constexpr double navRowHeight = 34;
        static constexpr int suggestionColumns = 2;
    };

    // A cubic Bézier easing curve from (0, 0) to (1, 1) with the inner control points (x1, y1)
    // and (x2, y2), as CSS's cubic-bezier(); built from the four values in that order.
    struct Bezier {
        double x1 = 0;
        double y1 = 0;
        double x2 = 1;
        double y2 = 1;

        // The curve's output for an input time (clamped to 0…1).
        double value(double t) const;

        constexpr bool operator==(const Bezier&) const = default;
    };

    // The welcome window.
    struct Welcome {
        static constexpr Size size{640, 530};
        static constexpr double footerGap = 24;
        static constexpr double sampleGap = 12;
        static constexpr double insetH = 44;
        static constexpr double insetV = 32;
        static constexpr double logoSize = 72;
        static constexpr double logoRadius = 20;
        static constexpr double trayRadius = 18;
        static constexpr double trayPadding = 8;
        static constexpr Size noteSize{420, 220};
        static constexpr double noteRadius = 12;
        static constexpr double checkSize = 14;
        static constexpr double tableCellWidth = 96;
        static constexpr double dotSize = 6;
        static constexpr double dotCurrentWidth = 18;

        // A change of step in the welcome flow.
        static CurveMoves stepChange(bool reduceMotion);
    };

    struct TypeScale {
        using W = TypeToken::Weight;
        using D = TypeToken::Design;
        static constexpr TypeToken welcome{32, W::bold, false, D::standard};
        static constexpr TypeToken title{22, W::semibold, false, D::standard};
        static constexpr TypeToken command{15, W::semibold, false, D::standard};
        static constexpr TypeToken body{13, W::regular, false, D::standard};
        static constexpr TypeToken metadata{11, W::semibold, false, D::standard};
        static constexpr TypeToken brand{18, W::semibold, false, D::standard};
        static constexpr TypeToken section{15, W::semibold, false, D::standard};
        static constexpr TypeToken cardTitle{13, W::semibold, false, D::standard};
        static constexpr TypeToken micro{12, W::regular, false, D::standard};
        static constexpr TypeToken key{15, W::semibold, false, D::standard};
        static constexpr TypeToken keyLegend{11, W::semibold, true, D::standard};
        static constexpr TypeToken appChip{13, W::semibold, false, D::standard};
        static constexpr TypeToken shortcut{12, W::regular, false, D::standard};
    };

    struct Radius {
        static constexpr double window = 24;
        static constexpr double strip = 20;
        static constexpr double key = 12;
        static constexpr double row = 10;
    };

    struct Spacing {
        static constexpr double xs = 4;
        static constexpr double s = 8;
        static constexpr double m = 12;
        static constexpr double l = 20;
        static constexpr double xl = 32;
    };

    struct Motion {
        enum class Kind { reveal, hover, reorder };
        static constexpr std::array<Kind, 3> allKinds() {
            return {Kind::reveal, Kind::hover, Kind::reorder};
        }

        static constexpr double reveal = 0.22;
        static constexpr double hover = 0.1;
        static constexpr double reorder = 0.18;
        static constexpr double reducedFade = 0.1;
        // The easing of a reveal; the strip's opening animation uses it too.
        static constexpr Bezier revealCurve{0.2, 0.8, 0.2, 1.0};

        static CurveMoves curve(Kind kind, bool reduceMotion);
    };
};

}  // namespace vz::DesignTokens
