#pragma once
// The market sentiment bar of the product's strategy and pool pages: a bar split into the falling
// share (green, from the left) and the rest (red), two labels with the shares in percent and a
// marker beside the border that names the larger side. It is fed by the latest message of
// "/topic/sentiment/star" on the portfolio stream: {"content":"{\"up_p\":...,\"down_p\":...}"}.
// The controls are the page's "EmotionPanel", "EmotionButton", "EmotionGLabel" and "EmotionRLabel".
//
// Main thread only.
#include "ui/HeldTopicBodies.h"

#include <string>

class ChartPainter;
class CustomUI;
class VC_Button;
class VC_Control;
class VC_Label;

class SentimentBar {
public:
    static constexpr const char* kDestination = "/topic/sentiment/star";

    void Bind(CustomUI& page);
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

    // Each frame while the page shows: takes the destination and, once the stream names its
    // subscription, applies the latest body.
    void Subscribe();
    // A message arrived on the subscription of that number (UI message 63).
    void OnMessage(long number);
    // The stream failed (UI message 64): the next frame subscribes again.
    void OnStreamError() { m_subscriptionId.clear(); }
    // On every show and on the daily reset: the subscription taken anew, and the bar shows what it
    // holds of the market day (the pool's latest, else the last body it showed that day), else no
    // data; never a split that no message gave.
    void Reset();
    // The message body as the stream delivered it.
    void Apply(const std::string& body);
    void Draw();

    float DownShare() const { return m_downShare; }
    float UpShare() const { return m_upShare; }
    const std::string& SubscriptionId() const { return m_subscriptionId; }

private:
    void ShowMarks(bool shown);
    void SetLabels();

    CustomUI* m_page { nullptr };
    ChartPainter* m_painter { nullptr };
    VC_Control* m_panel { nullptr };
    VC_Button* m_marker { nullptr };
    VC_Label* m_downLabel { nullptr };
    VC_Label* m_restLabel { nullptr };
    std::string m_subscriptionId;
    HeldTopicBodies m_held;
    float m_downShare { 0 };
    float m_upShare { 0 };
};
