#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace vz {

// What a drawing (SVG) of another program or of the desktop would make Qt's SVG reader do, judged
// from the parsed document before the reader sees it (the same XML reader, so that entities and
// namespace prefixes are seen as Qt's reader sees them).
//
// Qt's reader opens every file the drawing names for a picture (`<image xlink:href="path">`, a
// style sheet linked by an `xml-stylesheet` instruction) with an ordinary open and no bound, a
// pipe waiting for good; it decodes every picture embedded in the drawing at its full size; and it
// draws whatever the drawing holds, however much, with no way to stop it. So a drawing that
// refers to anything but its own parts (`#id`) or data inside it (`data:`) is refused whole, as is
// one that embeds a picture whose size its header does not tell or that is a drawing again; the
// rest is measured, for the caller to refuse one that costs more than a real icon ever does.
// What is measured is what the reader will draw: a part drawn again by reference counts each
// time; a glyph of the drawing's own font counts for every character of text it draws (the
// reader draws its path once per character); a line drawn with a dash pattern counts the dashes
// it makes. Callable from any thread.
struct OutsideDrawing {
    struct Cost {
        // Elements, each counted again wherever it is drawn again (a `use` or another
        // `href="#id"` that names it).
        std::int64_t elements = 0;
        // Characters of path and point data, counted the same way.
        std::int64_t pathData = 0;
        // Characters of text, counted the same way.
        std::int64_t text = 0;
        // Rules of the style sheets times the elements they are matched with.
        std::int64_t styleMatches = 0;
        // The largest side of the pictures embedded, in pixels.
        std::int64_t pictureSide = 0;
        // The pixels of all the pictures embedded, decoded.
        std::int64_t picturePixels = 0;
        // The dashes a dash pattern would make, at most, of every line and outline drawn: their
        // length over the shortest pattern the drawing sets anywhere (none without one).
        std::int64_t dashes = 0;

        // Whether no measure passes that of `most`.
        bool within(const Cost& most) const;
    };

    // What drawing `document` costs; none when it is refused whatever the bound: it refers to a
    // file or anything outside itself, links a style sheet, declares an entity that is not plain
    // text, refers to its own parts in a loop, embeds a picture that is a drawing or of a kind
    // whose size is not read from its header, or is no well-formed document.
    static std::optional<Cost> measure(const QByteArray& document);

    // What drawing an app's or a theme's icon may cost: about three times what the heaviest of
    // the desktop's own icons costs (2,559 elements, 216,613 characters of path data, 29 of
    // text, 5,599 style matches, 7.4 million pixels embedded, 34,950 dashes). A drawing made to
    // cost all of it at once draws in about half a second at 48 pixels; its pictures take 64 MB
    // decoded.
    static constexpr Cost mostForIcon{.elements = 8'000,
                                      .pathData = 600'000,
                                      .text = 1'000,
                                      .styleMatches = 100'000,
                                      .pictureSide = INT64_MAX,
                                      .picturePixels = std::int64_t{1} << 24,
                                      .dashes = 100'000};
    // What drawing a symbol may cost: about three times what the heaviest of the theme's
    // symbols costs (491 elements, 45,264 characters of path data, 29 of text, 1,144 style
    // matches, no picture, 22 dashes; dashes are bound by what a drawing of the other bounds
    // costs); made to cost all of it, one draws in some tens of milliseconds.
    static constexpr Cost mostForSymbol{.elements = 1'500,
                                        .pathData = 120'000,
                                        .text = 200,
                                        .styleMatches = 10'000,
                                        .pictureSide = INT64_MAX,
                                        .picturePixels = std::int64_t{1} << 20,
                                        .dashes = 1'000};
};

}  // namespace vz
