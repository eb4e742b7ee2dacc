// The spoken cues: every file the program plays exists, is a PCM wave and holds speech.
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <ostream>
#include <gtest/gtest.h>

namespace {

// A decoded file. ok stays false until a 16-bit data chunk has been read, so the other fields mean
// something only when it is true.
struct Wave {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    int bits = 0;
    QList<qint16> samples;
    // samples counts the values of all channels together, hence the division by both: 48000 values
    // at 16000 Hz mono are 3 seconds. A rate of 0 gives 0.
    double seconds() const { return rate ? double(samples.size()) / (rate * channels) : 0; }
};

// Walks the chunks of a RIFF file and skips those it doesn't know. Failure is reported through ok,
// never by a test assertion here.
Wave readWave(const QString &path)
{
    Wave w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return w;
    const QByteArray d = f.readAll();
    if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE")
        return w;
    // The first chunk follows "RIFF", a four-byte size and "WAVE".
    qsizetype pos = 12;
    while (pos + 8 <= d.size()) {
        const QByteArray id = d.mid(pos, 4);
        const quint32 len = qFromLittleEndian<quint32>(d.constData() + pos + 4);
        const char *body = d.constData() + pos + 8;
        if (id == "fmt " && len >= 16) {
            if (qFromLittleEndian<quint16>(body) != 1)
                return w; // not PCM
            w.channels = qFromLittleEndian<quint16>(body + 2);
            w.rate = int(qFromLittleEndian<quint32>(body + 4));
            w.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data" && w.bits == 16) {
            // Limits the stated length to the bytes really present, then halves it, as a sample is
            // two bytes.
            const qsizetype n = qMin<qsizetype>(len, d.size() - pos - 8) / 2;
            w.samples.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                w.samples.append(qFromLittleEndian<qint16>(body + 2 * i));
            w.ok = true;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    return w;
}

struct Cue {
    const char *file;
    double minSeconds;
    double maxSeconds;
};

// Found by GoogleTest through the argument's namespace, so a failure prints the file name instead
// of raw bytes.
void PrintTo(const Cue &cue, std::ostream *os)
{
    *os << cue.file;
}

class SpokenCue : public ::testing::TestWithParam<Cue> {};

// Checks format and length first, then judges the sound by its overall level, its peak and the
// level of short windows.
TEST_P(SpokenCue, HoldsSpeechOfAFittingLength)
{
    const Cue cue = GetParam();
    const Wave w = readWave(QStringLiteral("sound/") + QString::fromLatin1(cue.file));
    ASSERT_TRUE(w.ok) << "missing or not a 16-bit PCM wave";
    EXPECT_EQ(w.channels, 1);
    EXPECT_GE(w.rate, 16000);
    EXPECT_GE(w.seconds(), cue.minSeconds);
    EXPECT_LE(w.seconds(), cue.maxSeconds);
    // Speech: loud enough overall, and with pauses between syllables (not a constant tone).
    double sum = 0;
    int peak = 0;
    for (qint16 s : w.samples) {
        sum += double(s) * s;
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(int(s)));
    }
    // Scaled so that 1.0 is full scale; the floor of 1 avoids dividing by zero when there are no
    // samples.
    const double rms = std::sqrt(sum / std::max<qsizetype>(1, w.samples.size())) / 32768.0;
    EXPECT_GT(rms, 0.03);
    EXPECT_GT(peak, 16000) << "loudness not normalised";
    const int window = w.rate / 50; // 20 ms
    int quiet = 0, loud = 0;
    // At 16000 Hz a window is 320 samples. A shorter remainder at the end is left out.
    for (qsizetype i = 0; i + window <= w.samples.size(); i += window) {
        double e = 0;
        for (int j = 0; j < window; ++j)
            e += double(w.samples[i + j]) * w.samples[i + j];
        const double r = std::sqrt(e / window) / 32768.0;
        // Levels from 0.01 to 0.05 count as neither, so borderline windows don't decide the
        // result.
        if (r < 0.01)
            ++quiet;
        else if (r > 0.05)
            ++loud;
    }
    EXPECT_GT(loud, 10);
    EXPECT_GT(quiet, 0);
}

std::vector<Cue> cues()
{
    // Cue keeps bare pointers into these strings, so they must outlive the returned list. They are
    // filled once, before a pointer is taken, since growth of the vector could move them.
    static std::vector<std::string> names;
    std::vector<Cue> list;
    if (names.empty()) {
        for (int i = 1; i <= 18; ++i) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "warn%02d.wav", i);
            names.emplace_back(buf);
        }
    }
    for (const std::string &n : names)
        list.push_back({n.c_str(), 0.8, 15});
    list.push_back({"target.wav", 6, 30});
    list.push_back({"start.wav", 1.5, 15});
    list.push_back({"intro.wav", 28, 47});
    return list;
}

INSTANTIATE_TEST_SUITE_P(Cues, SpokenCue, ::testing::ValuesIn(cues()),
                         [](const ::testing::TestParamInfo<Cue> &info) {
                             // Test names may not contain a dot, so "warn01.wav" becomes "warn01".
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

} // namespace
