#include "ui/KeptScrollPlace.h"

#include "Plinth/ui/VC_Scrollbar.h"

#include <algorithm>

KeptScrollPlace::KeptScrollPlace(VC_Scrollbar* bar) : m_bar(bar), m_place(bar ? bar->GetPosition() : 0) { }

KeptScrollPlace::~KeptScrollPlace()
{
    if (m_bar)
        m_bar->SetPosition(std::clamp(m_place, m_bar->GetMin(), std::max(m_bar->GetMin(), m_bar->GetMax())));
}
