/*
 * Plays one audio item at a time through a GStreamer pipeline, or refuses to play when the build
 * has no GStreamer. Play builds the pipeline and hands it to the player only once it has started;
 * Stop destroys it and resets the per-item state. Nothing listens to the pipeline in the
 * background: GetPosition drains its bus through PollBus, so end, failure and length are noticed
 * only while the position is being asked for. Rate changes and seeks share ApplyRate, which needs
 * a pipeline that has reported itself ready.
 */
#include "linux/GstAudioPlayer.h"

#include "shell/UrlPolicy.h"

#include <cstdio>

#if QUORVEX_HAVE_GSTREAMER
#include <gst/gst.h>
#endif

namespace {

#if QUORVEX_HAVE_GSTREAMER
// playbin's "flags": audio and software volume only, so a video item plays its sound alone.
constexpr int kPlayAudioOnly = (1 << 1) | (1 << 4);

bool InitGstreamer()
{
    // The static runs the initialisation once, and a failure is remembered rather than tried
    // again.
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr) == TRUE;
    return ready;
}
#endif

} // namespace

#if QUORVEX_HAVE_GSTREAMER
// Owns one reference to the element and one to its bus, either of which may still be null when
// Play gives up halfway.
struct GstAudioPlayer::Pipeline {
    GstElement* playbin { nullptr };
    GstBus* bus { nullptr };

    ~Pipeline()
    {
        // GStreamer requires an element to be in the NULL state before its last reference goes, so
        // this precedes the unrefs.
        if (playbin)
            gst_element_set_state(playbin, GST_STATE_NULL);
        if (bus)
            gst_object_unref(bus);
        if (playbin)
            gst_object_unref(playbin);
    }
};
#else
struct GstAudioPlayer::Pipeline {
};
#endif

GstAudioPlayer::GstAudioPlayer(std::string audioSink, AddressPolicy policy)
    : m_audioSink(std::move(audioSink))
    , m_policy(policy ? std::move(policy) : AddressPolicy(&GstAudioPlayer::IsPlayableAddress))
{
}

// Defined here because the unique_ptr needs the complete Pipeline type to delete it.
GstAudioPlayer::~GstAudioPlayer() = default;

bool GstAudioPlayer::IsAvailable()
{
#if QUORVEX_HAVE_GSTREAMER
    if (!InitGstreamer())
        return false;
    GstElementFactory* factory = gst_element_factory_find("playbin");
    if (!factory)
        return false;
    // The lookup returned a reference of its own, and only the factory's existence matters here.
    gst_object_unref(factory);
    return true;
#else
    return false;
#endif
}

bool GstAudioPlayer::IsPlayableAddress(const std::string& address)
{
    return address.compare(0, 8, "https://") == 0 && !UrlHost(address).empty();
}

bool GstAudioPlayer::Play(const std::string& address, float rate)
{
    // The former item ends even when the new address is then refused.
    Stop();
    m_rate = rate > 0 ? rate : 1.0f;
    if (!m_policy(address)) {
        std::printf("audio: address refused\n");
        return false;
    }
#if QUORVEX_HAVE_GSTREAMER
    if (!IsAvailable())
        return false;
    auto pipeline = std::make_unique<Pipeline>();
    pipeline->playbin = gst_element_factory_make("playbin", nullptr);
    if (!pipeline->playbin)
        return false;
    // A new element carries a floating reference; sinking it makes it the one ~Pipeline releases.
    gst_object_ref_sink(pipeline->playbin);
    g_object_set(pipeline->playbin, "uri", address.c_str(), "flags", kPlayAudioOnly, nullptr);
    if (!m_audioSink.empty()) {
        GstElement* sink = gst_element_factory_make(m_audioSink.c_str(), nullptr);
        if (!sink)
            return false;
        // A sink that needs no device still keeps time, so positions advance as they would.
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "sync"))
            g_object_set(sink, "sync", TRUE, nullptr);
        g_object_set(pipeline->playbin, "audio-sink", sink, nullptr);
    }
    pipeline->bus = gst_element_get_bus(pipeline->playbin);
    // PLAYING is usually reached asynchronously, so success here means only that the start was
    // accepted; later failures arrive on the bus.
    if (gst_element_set_state(pipeline->playbin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;
    m_pipeline = std::move(pipeline);
    m_loaded = true;
    return true;
#else
    return false;
#endif
}

void GstAudioPlayer::Stop()
{
    m_pipeline.reset();
    m_loaded = false;
    m_paused = false;
    m_prerolled = false;
    m_ended = false;
    m_duration = -1;
}

void GstAudioPlayer::Pause()
{
#if QUORVEX_HAVE_GSTREAMER
    // After the end of the item both Pause and Resume leave the state and m_paused as they are.
    if (m_pipeline && !m_ended) {
        gst_element_set_state(m_pipeline->playbin, GST_STATE_PAUSED);
        m_paused = true;
    }
#endif
}

void GstAudioPlayer::Resume()
{
#if QUORVEX_HAVE_GSTREAMER
    if (m_pipeline && !m_ended) {
        gst_element_set_state(m_pipeline->playbin, GST_STATE_PLAYING);
        m_paused = false;
    }
#endif
}

void GstAudioPlayer::ApplyRate(long long positionNs)
{
#if QUORVEX_HAVE_GSTREAMER
    if (!m_pipeline || !m_prerolled)
        return;
    // The flush drops data already queued, so the new position or rate is heard at once. The stop
    // type NONE leaves the end of playback unchanged.
    gst_element_seek(m_pipeline->playbin, m_rate, GST_FORMAT_TIME,
        static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET, positionNs,
        GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
#else
    (void)positionNs;
#endif
}

void GstAudioPlayer::Seek(int milliseconds)
{
#if QUORVEX_HAVE_GSTREAMER
    if (!m_pipeline || milliseconds < 0)
        return;
    // Seeking back from the end makes the item count as playing again, so GetPosition stops
    // answering -1.
    m_ended = false;
    ApplyRate(static_cast<long long>(milliseconds) * GST_MSECOND);
#else
    (void)milliseconds;
#endif
}

void GstAudioPlayer::SetRate(float rate)
{
    if (rate <= 0)
        return;
    // Kept even when no position can be read yet: PollBus applies it once the pipeline is ready.
    m_rate = rate;
#if QUORVEX_HAVE_GSTREAMER
    gint64 position = 0;
    if (m_pipeline && gst_element_query_position(m_pipeline->playbin, GST_FORMAT_TIME, &position))
        ApplyRate(position);
#endif
}

void GstAudioPlayer::PollBus()
{
#if QUORVEX_HAVE_GSTREAMER
    // The pipeline is tested on each turn because a notice sent below may lead the listener to
    // stop the player.
    while (m_pipeline) {
        GstMessage* message = gst_bus_pop(m_pipeline->bus);
        if (!message)
            break;
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            std::printf("audio: %s\n", error ? error->message : "playback failed");
            if (error)
                g_error_free(error);
            // This path returns before the shared unref at the bottom, so the message is released
            // here. Stop comes before the notice so that the listener finds the player already
            // reset.
            gst_message_unref(message);
            Stop();
            NotifyData(PlaybackFailed);
            return;
        }
        case GST_MESSAGE_EOS:
            m_ended = true;
            NotifyData(PlaybackEnded);
            break;
        case GST_MESSAGE_ASYNC_DONE:
        case GST_MESSAGE_DURATION_CHANGED: {
            const bool first = !m_prerolled;
            m_prerolled = true;
            gint64 duration = 0;
            // The length is taken once per item, since Stop sets it back to -1. For example
            // 2500000000 ns becomes 2500 ms.
            if (m_duration < 0 && gst_element_query_duration(m_pipeline->playbin, GST_FORMAT_TIME, &duration) && duration > 0) {
                m_duration = static_cast<int>(duration / GST_MSECOND);
                NotifyProgress(m_duration);
            }
            // A rate asked for before the item was ready applies from its start.
            if (first && m_rate != 1.0f)
                ApplyRate(0);
            break;
        }
        default:
            break;
        }
        gst_message_unref(message);
    }
#endif
}

int GstAudioPlayer::GetPosition()
{
    // Draining comes first because an error among the messages destroys the pipeline, which the
    // test below then sees.
    PollBus();
#if QUORVEX_HAVE_GSTREAMER
    if (!m_pipeline || !m_loaded || m_ended)
        return -1;
    gint64 position = 0;
    // A pipeline that is ready but cannot tell its position counts as at the start; before that,
    // -1 means nothing is known.
    if (!gst_element_query_position(m_pipeline->playbin, GST_FORMAT_TIME, &position) || position < 0)
        return m_prerolled ? 0 : -1;
    return static_cast<int>(position / GST_MSECOND);
#else
    return -1;
#endif
}
