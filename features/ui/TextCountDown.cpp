/*
 * Shows the time left and runs a callback when it reaches zero. StartCountDown stores the end time
 * and updates at once; Update then repeats each frame until the end or StopCountDown.
 */
#include "features/ui/TextCountDown.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "state/GameMath.h"

void TextCountDown::Awake() {
    m_Text = GetNode()->GetComponent<engine::Text>();
}

void TextCountDown::StartCountDown(int64_t endTime, std::function<void()> finished) {
    m_EndTime = endTime;
    m_Finished = std::move(finished);
    m_Counting = true;
    // An end time already past finishes inside this call, callback included.
    Update();
}

void TextCountDown::StopCountDown() {
    m_Counting = false;
    m_Finished = nullptr;
}

void TextCountDown::Update() {
    if (!m_Counting)
        return;
    const int64_t left = GameMath::GetDiffTime(m_EndTime);
    if (left > 0) {
        Show(left);
        return;
    }
    Show(0);
    m_Counting = false;
    // The action may start this countdown again, so it is moved out first.
    std::function<void()> finished = std::move(m_Finished);
    m_Finished = nullptr;
    if (finished)
        finished();
}

void TextCountDown::Show(int64_t secondsLeft) {
    if (!m_Text)
        return;
    std::string text = GameMath::GetStrDiffTime(secondsLeft);
    // Sets the text only when the formatted string changes, not every frame.
    if (text != m_Text->GetText())
        m_Text->SetText(std::move(text));
}
