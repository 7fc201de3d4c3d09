#pragma once

// The pictures compiled into the program (see make_pictures.py, which draws them) and the
// facts about them that code needs. What start-up shows (the clouds, the icon, the cursor) is
// built in as pixels ready to draw; the small pictures also stand in the resource tree in the
// formats they were drawn in.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QLatin1StringView>
#include <QPoint>
#include <QSize>

namespace orvalin {

// The frame's background, drawn from clouds.bmp (800 x 600, 24-bit uncompressed) when the
// program is built.
inline constexpr QSize cloudPictureSize{800, 600};

// The cloud picture in QImage::Format_RGB32 over the program's own read-only pixels: nothing is
// decoded or copied, and a QPixmap made from it shares the same memory.
QImage cloudPicture();

// The program icon: palette PNGs with a transparent ground, and both images in one .ico file
// (read through Qt's ico image plugin).
inline constexpr QLatin1StringView musicNoteIcon16Path{":/orvalin/music-note-16.png"};
inline constexpr QLatin1StringView musicNoteIcon32Path{":/orvalin/music-note-32.png"};
inline constexpr QLatin1StringView musicNoteIcoPath{":/orvalin/music-note.ico"};

// The mouse cursor over the description editor: a pencil with its point at the lower left.
inline constexpr QLatin1StringView pencilCursor16Path{":/orvalin/pencil-16.png"};
inline constexpr QLatin1StringView pencilCursor32Path{":/orvalin/pencil-32.png"};

// The pixel that holds the pencil's point, printed by make_pictures.py when it draws them.
inline constexpr QPoint pencilHotspot16{1, 14};
inline constexpr QPoint pencilHotspot32{2, 29};

// The music-note icon of the frame and the panel, in both its sizes: the images of
// music-note-32.png and music-note-16.png.
QIcon musicNoteIcon();

// The 32 x 32 pencil of pencil-32.png with its hotspot on the point. Needs a running
// QGuiApplication.
QCursor pencilCursor();

} // namespace orvalin
