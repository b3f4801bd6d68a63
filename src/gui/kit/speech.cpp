#include "gui/kit/speech.h"

#include <espeak-ng/speak_lib.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QWidget>
#include <mutex>

#include "gui/kit/messages.h"

namespace veyra {

namespace {

constexpr const char* kVoice = "cmn-latn-pinyin";

std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

// espeak-ng hands the samples of a synthesis to this, chunk by chunk.
int Collect(short* wave, int count, espeak_EVENT* events) {
    if (wave && count > 0 && events) {
        auto* out = static_cast<std::vector<short>*>(events->user_data);
        out->insert(out->end(), wave, wave + count);
    }
    return 0;
}

// The engine, made once for the process: its sample rate, or 0 when it cannot start.
int SampleRate() {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, 0, nullptr, 0);
        if (r > 0) {
            espeak_SetSynthCallback(Collect);
        }
        return r > 0 ? r : 0;
    }();
    return rate;
}

}  // namespace

SpokenName SynthesizePinyin(const QString& numbered) {
    SpokenName out;
    const std::lock_guard<std::mutex> hold(EngineLock());
    out.sampleRate = SampleRate();
    if (out.sampleRate == 0) {
        out.message = QStringLiteral("无法启动语音合成（espeak-ng），不能朗读。");
        return out;
    }
    if (espeak_SetVoiceByName(kVoice) != EE_OK) {
        out.message = QStringLiteral(
            "没有找到普通话拼音语音（espeak-ng 的 cmn-latn-pinyin），不能朗读；请安装 "
            "espeak-ng-data。");
        return out;
    }
    const QByteArray text = numbered.toUtf8();
    espeak_Synth(text.constData(), static_cast<std::size_t>(text.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, &out.samples);
    espeak_Synchronize();
    if (out.samples.empty()) {
        out.message = QStringLiteral("语音合成没有读出声音。");
    }
    return out;
}

void SpeakPinyin(const QString& numbered, QWidget* parent) {
    const SpokenName spoken = SynthesizePinyin(numbered);
    if (!spoken.ok()) {
        ShowMessage(spoken.message, {}, parent);
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        ShowMessage(QStringLiteral("没有可用的声音输出设备，不能朗读。"), {}, parent);
        return;
    }
    QAudioFormat format;
    format.setSampleRate(spoken.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // The sink and its buffer live until the name has been spoken.
    auto* sink = new QAudioSink(device, format, parent);
    auto* buffer = new QBuffer(sink);
    buffer->setData(reinterpret_cast<const char*>(spoken.samples.data()),
                    static_cast<qsizetype>(spoken.samples.size() * sizeof(short)));
    buffer->open(QIODevice::ReadOnly);
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            sink->deleteLater();
        }
    });
    sink->start(buffer);
}

}  // namespace veyra
