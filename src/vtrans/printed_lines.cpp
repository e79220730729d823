/*
 * Formats the lines for standard output and sends them through os::WriteStandardOutput. Most
 * formatters return text without a line end, which WriteLine adds before the write; DescribeInput
 * returns several finished lines and suits WriteText. A write that finds the reader gone sets a
 * flag for the whole process, which ReaderGone lets other code poll. ProgressReporter keeps Due
 * apart from Report, so a caller can also print a line before the interval is over.
 */
#include "printed_lines.h"

#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "os.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/time.h>
}

namespace vtrans {

namespace {

constexpr size_t ReaderChunk = 255;

// Atomic, so one thread can write lines while another asks; once set, it is never cleared.
std::atomic<bool> g_readerGone{false};

void WriteAll(const std::string& text)
{
    // On a failure nothing more can be said.
    if (os::WriteStandardOutput(text.data(), text.size()) == os::WriteOutcome::ReaderGone) g_readerGone.store(true);
}

std::string DurationText(int64_t duration)
{
    if (duration == AV_NOPTS_VALUE || duration < 0) return "N/A";
    // Rounds microseconds to hundredths before splitting them, so that a carry reaches the
    // minutes: 59996000 becomes 6000 hundredths and prints as 00:01:00.00. Hours do not wrap at
    // 24.
    int64_t centis = (duration + 5000) / 10000;
    int64_t secs = centis / 100;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%02" PRId64, secs / 3600,
                  (secs / 60) % 60, secs % 60, centis % 100);
    return buf;
}

// Describes one stream without its line end. Names are cut to 24 characters by the formats, which
// keeps the line short and within the buffer.
std::string StreamLine(const AVFormatContext* input, unsigned index)
{
    const AVStream* st = input->streams[index];
    const AVCodecParameters* par = st->codecpar;
    char buf[160];
    const char* codec = avcodec_get_name(par->codec_id);
    if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
        // The FFmpeg call takes non-const pointers, hence the casts.
        AVRational rate = av_guess_frame_rate(const_cast<AVFormatContext*>(input), const_cast<AVStream*>(st), nullptr);
        // An unknown rate can have a zero denominator; it is shown as 0 fps instead of being
        // divided.
        double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
        std::snprintf(buf, sizeof buf, "  Stream #0:%u: Video: %.24s, %dx%d, %s fps", index, codec, par->width,
                      par->height, FormatFrameRate(fps).c_str());
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
        // Stays empty when there are no channels or the description fails, and the line then says
        // "0 channels".
        char layout[64] = "";
        if (par->ch_layout.nb_channels > 0) {
            // A count without a layout still reads "mono" or "stereo".
            AVChannelLayout described{};
            // An unspecified order would be described as just "2 channels"; the default layout for
            // that count reads "stereo".
            if (par->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                av_channel_layout_default(&described, par->ch_layout.nb_channels);
            else
                av_channel_layout_copy(&described, &par->ch_layout);
            if (av_channel_layout_describe(&described, layout, sizeof layout) < 0) layout[0] = '\0';
            // Frees what a copied custom layout may have allocated.
            av_channel_layout_uninit(&described);
        }
        std::snprintf(buf, sizeof buf, "  Stream #0:%u: Audio: %.24s, %d Hz, %.24s", index, codec, par->sample_rate,
                      layout[0] ? layout : "0 channels");
    } else {
        std::snprintf(buf, sizeof buf, "  Stream #0:%u: %s: %.24s", index,
                      par->codec_type == AVMEDIA_TYPE_DATA           ? "Data"
                          : par->codec_type == AVMEDIA_TYPE_SUBTITLE ? "Subtitle"
                                                                     : "Other",
                      codec);
    }
    return buf;
}

}  // namespace

bool ReaderGone() { return g_readerGone.load(); }

void WriteText(const std::string& text) { WriteAll(text); }

void WriteLine(const std::string& line) { WriteAll(line + "\r\n"); }

void WriteError(const std::string& text) { WriteLine("error: " + text); }

std::string FormatFrameRate(double fps)
{
    char buf[32];
    // Rounding comes first and decides the form: 25.001 gives 2500 and prints "25", 23.976 gives
    // 2398 and prints "23.98", 12.5 prints "12.50".
    long hundredths = std::lround(fps * 100);
    if (hundredths <= 0)
        std::snprintf(buf, sizeof buf, "0");
    else if (hundredths % 100)
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(hundredths) / 100.0);
    else
        std::snprintf(buf, sizeof buf, "%ld", hundredths / 100);
    return buf;
}

std::string DescribeInput(const AVFormatContext* input)
{
    // Only the demuxer's short name: never a path, a title or any tag.
    std::string formatName = input->iformat && input->iformat->name ? input->iformat->name : "unknown";
    // Bounds the first line, so the name cannot use up the room for the lines after it.
    if (formatName.size() > 40) formatName.resize(40);
    std::string text = "Input #0, " + formatName + "\r\n";

    char buf[128];
    std::string start = "N/A";
    // FFmpeg gives the start in microseconds: 1400000 prints as 1.400000.
    if (input->start_time != AV_NOPTS_VALUE) {
        std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(input->start_time) / 1e6);
        start = buf;
    }
    std::string bitrate = "N/A";
    if (input->bit_rate > 0) {
        std::snprintf(buf, sizeof buf, "%" PRId64 " kb/s", input->bit_rate / 1000);
        bitrate = buf;
    }
    text += "  Duration: " + DurationText(input->duration) + ", start: " + start + ", bitrate: " + bitrate + "\r\n";

    // Streams are added while the whole text stays at 254 bytes or less. The first that does not
    // fit ends the list, even if a later one would, so the indexes shown have no gaps.
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        std::string line = StreamLine(input, i) + "\r\n";
        // The reader does not join lines cut by its 255-byte reads.
        if (text.size() + line.size() >= ReaderChunk) break;
        text += line;
    }
    return text;
}

std::string ProgressLine(const Progress& p)
{
    char buf[200];
    int64_t kb = p.bytes / 1024;
    if (kb > 999999) kb = 999999;  // the reader takes at most six digits
    // Worked out from the uncapped byte count, and with 1000 bits to the kbit although the size
    // uses 1024 bytes: 1000000 bytes over 8 s give 1000.0. Without a positive time the rate is 0,
    // which avoids the division.
    double kbits = p.seconds > 0 ? static_cast<double>(p.bytes) * 8.0 / 1000.0 / p.seconds : 0.0;
    char tail[120];
    std::snprintf(tail, sizeof tail, "size=%" PRId64 "kB time=%.2f bitrate=%.1fkbits/s", kb,
                  p.seconds < 0 ? 0.0 : p.seconds, kbits);
    // Without video the line starts at "size=", with no frame, fps or q.
    if (p.hasVideo)
        std::snprintf(buf, sizeof buf, "frame=%" PRId64 " fps=%.0f q=%.1f %s", p.frames, p.fps, p.quality, tail);
    else
        std::snprintf(buf, sizeof buf, "%s", tail);
    return buf;
}

std::string SoundDecodedLine(double seconds)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "Sound decoded: %.3f s", seconds);
    return buf;
}

std::string SourceReadLine(double pictureSeconds, double soundSeconds)
{
    char buf[96];
    std::string line = "Source read:";
    if (pictureSeconds > 0) {
        std::snprintf(buf, sizeof buf, " picture %.3f s", pictureSeconds);
        line += buf;
    }
    if (soundSeconds > 0) {
        // The comma appears only when a picture part precedes it. With neither part the line is
        // just "Source read:".
        std::snprintf(buf, sizeof buf, "%s sound %.3f s", pictureSeconds > 0 ? "," : "", soundSeconds);
        line += buf;
    }
    return line;
}

std::string InterruptedText(int signal) { return "the conversion was interrupted by signal " + std::to_string(signal); }

// The negative start value makes the first line due at once. The clock is a relative one, so
// setting the system time does not disturb the interval.
bool ProgressReporter::Due() const { return lastMicros_ < 0 || av_gettime_relative() - lastMicros_ >= 500000; }

// Prints whether or not a line is due. The time is taken before the write, so a slow reader's
// delay counts towards the next interval.
void ProgressReporter::Report(const Progress& p)
{
    lastMicros_ = av_gettime_relative();
    WriteLine(ProgressLine(p));
}

}  // namespace vtrans
