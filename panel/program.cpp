/*
 * Builds the frame and control panel, shares the menus, then starts the panel.
 */
#include "program.h"

#include "control_panel.h"
#include "fretboard_sheet.h"
#include "mdi_frame.h"

namespace orvalin {

Program::Program() : m_frame(new MDIFrame)
{
    m_frame->setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new ControlPanel(*m_frame);
    m_frame->carryMenus(m_panel->menus());
    m_panel->start();
    m_sheet = m_panel->sheet();
}

Program::~Program()
{
    // If the frame closed itself, the QPointer is null and this deletes nothing.
    delete m_frame.data();
}

} // namespace orvalin
