#pragma once

// The running program: the frame and its two child windows, started in their fixed order.
// The program ends when the frame is gone, whether by File, Exit or by closing the frame.

#include "control_panel.h"
#include "fretboard_sheet.h"
#include "mdi_frame.h"

#include <QPointer>

namespace orvalin {

class Program final {
public:
    // Creates the frame hidden, then the control panel, whose load step brings up the sheet.
    Program();
    // Takes down whatever windows are still open.
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MDIFrame* frame() const { return m_frame; }
    ControlPanel* panel() const { return m_panel; }
    FretboardSheet* sheet() const { return m_sheet; }

private:
    QPointer<MDIFrame> m_frame;
    QPointer<ControlPanel> m_panel;
    QPointer<FretboardSheet> m_sheet;
};

} // namespace orvalin
