#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

// A loaded scene with a 1280x720 canvas over a 1280x720 screen: canvas units are pixels.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::Screen::SetSize(1280, 720);
        loop.Scenes().Register("Start", [](engine::Scene&) {});
        loop.Scenes().LoadScene("Start");
        canvasNode = loop.Scenes().ActiveScene()->CreateNode("Canvas");
        canvas = canvasNode->AddComponent<engine::Canvas>();
        canvas->SetReferenceResolution({1280, 720});
    }

    // A node with a rectangle anchored at the parent's centre.
    static engine::Node* AddRect(engine::Node* parent, std::string name, engine::Vec2 position,
                                 engine::Vec2 size) {
        engine::Node* node = parent->CreateChild(std::move(name));
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return node;
    }

    // The same with an image that takes touches.
    static engine::Node* AddPanel(engine::Node* parent, std::string name, engine::Vec2 position,
                                  engine::Vec2 size) {
        engine::Node* node = AddRect(parent, std::move(name), position, size);
        node->AddComponent<engine::Image>();
        return node;
    }

    engine::FrameLoop loop;
    engine::Node* canvasNode;
    engine::Canvas* canvas;
};
