/*
 * Steps a whole number towards a load's progress, where 0.456 gives target 45.
 */
#include "app/startup/LoadingProgress.h"

bool LoadingProgress::Advance(float loadProgress) {
    m_Target = loadProgress < kLoadedProgress ? static_cast<int>(loadProgress * 100) : kFull;
    if (m_Shown >= m_Target)
        return false;
    ++m_Shown;
    return true;
}
