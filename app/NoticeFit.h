#pragma once

#include <initializer_list>

namespace engine {
class Node;
}

// Fits a notice box to its text: the text wraps in its width, the background grows to hold its
// lines above the buttons (never below the prefab's size), and the buttons sit along the bottom
// edge, so no text runs outside the box or under a button.
void FitNoticeToText(engine::Node& notice, const char* background, const char* text,
                     std::initializer_list<const char*> buttons);
