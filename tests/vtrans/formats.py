"""The output formats as the window program sends them to the encoder: each format's recipe
(the order of its option pieces and its fixed fragments), its default selector texts, and what
its output must look like. The command builder of the window program is written later; until
then this table is the contract that vtrans is judged against.

Option pieces are cut out of the selectors' item texts exactly as the window program does, so
the item texts below are given with their blanks ("384  Kbps" sends "384 ")."""

from dataclasses import dataclass

from harness import VTRANS

# ---- option pieces from selector texts ----------------------------------------------------------

def video_codec_option(text):
    return f' -vcodec "{text.lower().strip()}" '


def audio_codec_option(text):
    return f' -acodec "{text.strip()}" '


def _before_unit(text, unit_letter):
    k = text.find(unit_letter)
    return text[:k - 1] if k >= 1 else ""


def video_bitrate_option(text):
    text = text.strip()
    if text.startswith("Quality ") and text.endswith(" (CRF)"):
        return f' -crf "{text[len("Quality "):-len(" (CRF)")]}"'
    return f' -b "{_before_unit(text, "K")}"' if text else ""


def audio_bitrate_option(text):
    return f' -ab "{_before_unit(text, "K")}"' if text else ""


def frame_rate_option(text):
    text = text.strip()
    if text == "Auto":
        return " "
    k = text.find(" fps")
    value = text[:k] if k >= 0 else ""
    return f' -r "{value}" ' if value else ""


def sample_rate_option(text):
    if text == "Auto":
        return ""
    return f' -ar "{_before_unit(text, "H")}"'


def channels_option(text):
    return {"Stereo": ' -ac "2 (stereo)"', "Mono": ' -ac "1 (mono)"'}.get(text, "")


def aspect_option(text):
    return {"4:3   (Standard)": ' -aspect "4:3" ',
            "16:9 (Wide Screen)": ' -aspect "16:9" '}.get(text, "")


def video_size_option(item, row):
    """The plain size option (no letterbox) for a size item and the job row's "W x H"."""
    if item == "Original Video Size":
        return " -s " + row.replace(" ", "")
    if "(" in item:
        item = item[:item.find("(") - 1]
    return " -s " + item.lower().strip().replace(" ", "")


def volume_options(volume, audio_only):
    """The no-audio switch and the volume option that follow the channel option."""
    if volume == "0":
        return "" if audio_only else " -an "
    if volume == "50":
        return ""
    return f' -vol_factor "{volume}"'


# ---- the formats --------------------------------------------------------------------------------

AVI_ORDER = ("VideoCodec", "VideoBitrate", "FrameRate", "AspectAudioCodec", "AudioBitrate",
             "SampleRate", "AudioChannels", "VideoSize")
DVD_ORDER = (' -vcodec "mpeg2video"', ' -b "6000"',
             ' -maxrate "9000" -minrate "0" -bufsize "224" ', "FrameRate", "AspectAudioCodec",
             "AudioBitrate", "SampleRate", "AudioChannels", ' -g "18"', "VideoSize")

NTSC = "30000/1001"


@dataclass(frozen=True)
class Format:
    name: str
    ext: str
    recipe: tuple                 # piece names and fixed fragments, between Input and Output
    defaults: dict                # selector texts of the format's default choices
    letterboxed_size: str = ""    # VideoSize for a 320 x 240 row with the letterbox on
    # What ffprobe must see in the output of the default command on the 320 x 240 source:
    container: str = ""           # ffprobe format_name
    video: frozenset = None       # accepted video codec names; None: no video stream
    audio: frozenset = frozenset()
    frame: tuple = None           # (width, height) including any bars
    rate: str = None              # exact frame rate, "25/1" means the source's own rate
    sample_rate: int = 0
    brand: frozenset = None       # accepted major brands for the ISO/QuickTime family
    pack_size: int = 0            # program-stream pack size that the file size is a multiple of
    video_tag: str = None         # the video stream's tag where players depend on it
    doctype: bytes = None         # the Matroska document type written near the file's start

    @property
    def audio_only(self):
        return self.ext in ("mp3", "mp2", "m4a", "wav", "ogg", "aac", "au", "wma", "ra", "ac3",
                            "cda", "opus", "flac")


def _f(*names):
    return frozenset(names)


COMMON_DEFAULTS = {"channels": "Stereo", "aspect": "Original ", "volume": "50"}

MODERN_VIDEO_ORDER = ("VideoCodec", "VideoBitrate", "SPEED", "FrameRate", "AspectAudioCodec",
                      "AudioBitrate", "SampleRate", "AudioChannels", "VideoSize")


def modern_video_recipe(speed):
    return tuple(speed if item == "SPEED" else item for item in MODERN_VIDEO_ORDER)


# The encoder speed each format of today sends.
AVC_SPEED = ' -preset "medium"'
HEVC_SPEED = ' -preset "faster"'
VP9_SPEED = ' -deadline "realtime" -cpu-used "6"'
AV1_SPEED = ' -preset "10"'
MATROSKA = "matroska,webm"

FORMATS = [
    Format("AVI - Audio Video Interleave (*.avi)", "avi", AVI_ORDER,
           dict(vcodec="MPEG4", vbitrate="1200 Kbps", framerate="Auto", acodec="pcm_s16le",
                abitrate="128 Kbps", samplerate="48000 Hz"), " -s 320x240",
           "avi", _f("mpeg4"), _f("pcm_s16le"), (320, 240), "25/1", 48000),
    Format("AVI - DivX Video (*.avi)", "avi", AVI_ORDER,
           dict(vcodec="MPEG4", vbitrate="1200 Kbps", framerate="Auto", acodec="mp3",
                abitrate="128 Kbps", samplerate="48000 Hz"), " -s 320x240",
           "avi", _f("mpeg4"), _f("mp3"), (320, 240), "25/1", 48000),
    Format("AVI - XviD Video (*.avi)", "avi", (" -vcodec xvid ",) + AVI_ORDER[1:],
           dict(vbitrate="1200 Kbps", framerate="Auto", acodec="mp3", abitrate="128 Kbps",
                samplerate="48000 Hz"), " -s 320x240",
           "avi", _f("mpeg4"), _f("mp3"), (320, 240), "25/1", 48000),
    # The shared DVD fill leaves "724 x 480" selected for "DVD (*.vob)".
    Format("DVD (*.vob)", "vob", DVD_ORDER,
           dict(framerate="29.97 fps [NTSC]", acodec="ac3", abitrate="224 Kbps",
                samplerate="48000 Hz"), " -s 640x480 -padleft 42 -padright 42",
           "mpeg", _f("mpeg2video"), _f("ac3"), (724, 480), NTSC, 48000, pack_size=2048),
    Format("DVD MPEG-2 Format (*.vob)", "vob", DVD_ORDER,
           dict(framerate="29.97 fps [NTSC]", acodec="ac3", abitrate="224 Kbps",
                samplerate="48000 Hz"), " -s 724x544 -padtop 16 -padbottom 16",
           "mpeg", _f("mpeg2video"), _f("ac3"), (724, 576), NTSC, 48000, pack_size=2048),
    Format("MOV - QuickTime Video (*.mov)", "mov",
           (' -vcodec "mpeg4_qt"', "VideoBitrate", "FrameRate", ' -acodec "mpeg4aac_qt"',
            "AudioBitrate", "SampleRate", "AudioChannels", "VideoSize", " -f qt"),
           dict(vbitrate="1200 Kbps", framerate="Auto", abitrate="128 Kbps",
                samplerate="48000 Hz"), " -s 320x240",
           "mov,mp4,m4a,3gp,3g2,mj2", _f("mpeg4"), _f("aac"), (320, 240), "25/1", 48000,
           brand=_f("qt  ")),
    Format("MP4 - MPEG4 Video (*.mp4)", "mp4",
           ("VideoCodec", "VideoBitrate", "FrameRate", ' -acodec "mpeg4aac"', "AudioBitrate",
            "SampleRate", "AudioChannels", "VideoSize"),
           dict(vcodec="MPEG4", vbitrate="1200 Kbps", framerate="Auto", abitrate="128 Kbps",
                samplerate="44100 Hz"), " -s 320x240",
           "mov,mp4,m4a,3gp,3g2,mj2", _f("mpeg4"), _f("aac"), (320, 240), "25/1", 44100,
           brand=_f("isom", "mp41", "mp42")),
    Format("MP4 - MPEG4 AVC Video (*.mp4)", "mp4",
           (' -bitexact -vcodec "h264"', "VideoBitrate",
            ' -maxrate "1500" -bufsize "1280" -r "29.97"', ' -acodec "mpeg4aac"',
            "AudioBitrate", "SampleRate", "AudioChannels",
            ' -g "250"  -qscale "25"  -coder "1"', "VideoSize"),
           dict(vbitrate="1200 Kbps", abitrate="64 Kbps", samplerate="44100 Hz"),
           " -s 276x208 -padleft 46 -padright 46",
           "mov,mp4,m4a,3gp,3g2,mj2", _f("h264"), _f("aac"), (368, 208), NTSC, 44100,
           brand=_f("isom", "mp41", "mp42", "avc1")),
    Format("MPEG-1 Movie (*.mpg)", "mpg",
           (' -vcodec "mpeg1video"', ' -b "1600"', ' -r "25"', "AspectAudioCodec",
            "AudioBitrate", "SampleRate", "AudioChannels", "VideoSize"),
           dict(acodec="mp2", abitrate="128 Kbps", samplerate="48000 Hz"), " -s 320x240",
           "mpeg", _f("mpeg1video"), _f("mp2"), (320, 240), "25/1", 48000),
    Format("MPEG-2 Movie (*.mpg)", "mpg",
           (' -vcodec "mpeg2video"', ' -b "1600"', ' -r "25"', "AspectAudioCodec",
            "AudioBitrate", "SampleRate", "AudioChannels", "VideoSize"),
           dict(acodec="mp2", abitrate="128 Kbps", samplerate="48000 Hz"), " -s 320x240",
           "mpeg", _f("mpeg2video"), _f("mp2"), (320, 240), "25/1", 48000),
    Format("RM - Real Video (*.rm)", "rm", AVI_ORDER,
           dict(vcodec="RV10", vbitrate="384  Kbps", framerate="Auto", acodec="ac3",
                abitrate="128 Kbps", samplerate="44100 Hz"), " -s 320x240",
           "rm", _f("rv10"), _f("ac3"), (320, 240), "25/1", 44100),
    Format("Super Video CD (*.mpg)", "mpg",
           (' -vcodec "mpeg2video"', ' -b "2040"',
            ' -maxrate "2516" -minrate "0" -bufsize "224" ', "FrameRate",
            ' -acodec "mp2"  -ab "224"', "SampleRate", "AudioChannels", ' -g "18"',
            "VideoSize", " -f svcd "),
           dict(framerate="29.97 fps [NTSC]", abitrate="224 Kbps", samplerate="44100 Hz"),
           " -s 480x360 -padtop 60 -padbottom 60",
           "mpeg", _f("mpeg2video"), _f("mp2"), (480, 480), NTSC, 44100),
    Format("Video CD (*.mpg)", "mpg",
           (' -vcodec "mpeg1video"', ' -b "1150" -maxrate "1150" -minrate "1150" -bufsize "40" ',
            "FrameRate", ' -acodec "mp2"', "AudioBitrate", "SampleRate", "AudioChannels",
            "VideoSize", " -f vcd "),
           dict(framerate="29.97 fps [NTSC]", abitrate="224 Kbps", samplerate="44100 Hz"),
           " -s 320x240 -padleft 16 -padright 16",
           "mpeg", _f("mpeg1video"), _f("mp2"), (352, 240), NTSC, 44100),
    # No WMV3 encoder exists; the nearest one (WMV2) stands in for it.
    Format("WMV - Windows Media Video (*.wmv)", "wmv", (" -id3v2 ",) + AVI_ORDER + (" -f xwmv ",),
           dict(vcodec="WMV3X", vbitrate="1200 Kbps", framerate="Auto", acodec="wma7x",
                abitrate="128 Kbps", samplerate="48000 Hz"), " -s 320x240",
           "asf", _f("wmv2", "wmv3"), _f("wmav1", "wmav2"), (320, 240), "25/1", 48000),
    Format("AAC - Advance Audio Coding (*.aac)", "aac",
           (' -acodec "aac"', "AudioBitrate", "SampleRate", "AudioChannels", " -vn "),
           dict(abitrate="128 Kbps", samplerate="48000 Hz"), "",
           "aac", None, _f("aac"), sample_rate=48000),
    Format("ASF - Advance Streaming Format (*.asf)", "asf",
           (' -vcodec "msmpeg4"', "VideoBitrate", "FrameRate", ' -acodec "mp3"', "AudioBitrate",
            "SampleRate", "AudioChannels", "VideoSize"),
           dict(vbitrate="1200 Kbps", framerate="Auto", abitrate="128 Kbps",
                samplerate="48000 Hz"), " -s 320x240",
           "asf", _f("msmpeg4v3"), _f("mp3"), (320, 240), "25/1", 48000),
    # "54000 Hz" is left selected from the start-up format; AAC takes 48000 as the nearest.
    Format("M4A - Mpeg4 Audio File (*.m4a)", "m4a",
           (' -acodec "mpeg4aac"', "AudioBitrate", "SampleRate", "AudioChannels", " -vn "),
           dict(abitrate="128 Kbps", samplerate="54000 Hz"), "",
           "mov,mp4,m4a,3gp,3g2,mj2", None, _f("aac"), sample_rate=48000,
           brand=_f("M4A ", "isom", "mp42")),
    Format("MP3 - Mpeg Layer3 Audio (*.mp3)", "mp3",
           (' -id3v1 -id3v2 -acodec "mp3"', "AudioBitrate", "SampleRate", "AudioChannels"),
           dict(abitrate="192 Kbps", samplerate="48000 Hz"), "",
           "mp3", None, _f("mp3"), sample_rate=48000),
    Format("OGG - Ogg Vorbis Audio (*.ogg)", "ogg",
           (' -acodec "vorbis"', "AudioBitrate", "SampleRate", "AudioChannels", " -vn "),
           dict(abitrate="160 Kbps", samplerate="48000 Hz"), "",
           "ogg", None, _f("vorbis"), sample_rate=48000),
    Format("RA - Real Audio (*.ra)", "ra",
           (' -acodec "ac3"', "AudioBitrate", "SampleRate", "AudioChannels", " -s 400x300"),
           dict(abitrate="128 Kbps", samplerate="48000 Hz"), "",
           "rm", None, _f("ac3"), sample_rate=48000),
    Format("WAV - Waveform Audio (*.wav)", "wav",
           ("AspectAudioCodec", "AudioBitrate", "SampleRate", "AudioChannels", " -vn -s 400x300"),
           dict(acodec="pcm_s16le", abitrate="128 Kbps", samplerate="44100 Hz"), "",
           "wav", None, _f("pcm_s16le"), sample_rate=44100),
    Format("WMA - Windows Media Audio (*.wma)", "wma",
           (' -id3v2 -acodec "wma7x"', "AudioBitrate", "SampleRate", "AudioChannels", " -vn",
            " -f xwmv"),
           dict(abitrate="128 Kbps", samplerate="48000 Hz"), "",
           "asf", None, _f("wmav1", "wmav2"), sample_rate=48000),
    # The formats of today. Opus always decodes at 48 kHz, so its streams show that rate.
    Format("MKV - Matroska H.264 Video (*.mkv)", "mkv", modern_video_recipe(AVC_SPEED),
           dict(vcodec="H264", vbitrate="Quality 20 (CRF)", framerate="Auto", acodec="aac",
                abitrate="128 Kbps", samplerate="44100 Hz"), " -s 320x240",
           MATROSKA, _f("h264"), _f("aac"), (320, 240), "25/1", 44100, doctype=b"matroska"),
    Format("MKV - Matroska HEVC Video (*.mkv)", "mkv", modern_video_recipe(HEVC_SPEED),
           dict(vcodec="HEVC", vbitrate="Quality 22 (CRF)", framerate="Auto", acodec="opus",
                abitrate="96 Kbps", samplerate="48000 Hz"), " -s 320x240",
           MATROSKA, _f("hevc"), _f("opus"), (320, 240), "25/1", 48000, doctype=b"matroska"),
    Format("MP4 - MPEG4 HEVC Video (*.mp4)", "mp4", modern_video_recipe(HEVC_SPEED),
           dict(vcodec="HEVC", vbitrate="Quality 22 (CRF)", framerate="Auto", acodec="aac",
                abitrate="128 Kbps", samplerate="44100 Hz"), " -s 320x240",
           "mov,mp4,m4a,3gp,3g2,mj2", _f("hevc"), _f("aac"), (320, 240), "25/1", 44100,
           brand=_f("isom", "mp41", "mp42"), video_tag="hvc1"),
    Format("WEBM - WebM VP9 Video (*.webm)", "webm", modern_video_recipe(VP9_SPEED),
           dict(vcodec="VP9", vbitrate="Quality 28 (CRF)", framerate="Auto", acodec="opus",
                abitrate="96 Kbps", samplerate="48000 Hz"), " -s 320x240",
           MATROSKA, _f("vp9"), _f("opus"), (320, 240), "25/1", 48000, doctype=b"webm"),
    Format("WEBM - WebM AV1 Video (*.webm)", "webm", modern_video_recipe(AV1_SPEED),
           dict(vcodec="AV1", vbitrate="Quality 28 (CRF)", framerate="Auto", acodec="opus",
                abitrate="96 Kbps", samplerate="48000 Hz"), " -s 320x240",
           MATROSKA, _f("av1"), _f("opus"), (320, 240), "25/1", 48000, doctype=b"webm"),
    Format("OPUS - Opus Audio (*.opus)", "opus",
           ("AspectAudioCodec", "AudioBitrate", "SampleRate", "AudioChannels", " -vn "),
           dict(acodec="opus", abitrate="128 Kbps", samplerate="48000 Hz"), "",
           "ogg", None, _f("opus"), sample_rate=48000),
    Format("FLAC - Free Lossless Audio Codec (*.flac)", "flac",
           ("AspectAudioCodec", "SampleRate", "AudioChannels", " -vn "),
           dict(acodec="flac", abitrate="128 Kbps", samplerate="44100 Hz"), "",
           "flac", None, _f("flac"), sample_rate=44100),
]

# The formats added after the first 22.
MODERN_FORMATS = FORMATS[22:]

BY_NAME = {f.name: f for f in FORMATS}


def command_line(fmt, source, output, row="320 x 240", tolerant=False, quicktime=False,
                 encoder=None, **changes):
    """The command text for one format: its defaults, with selector texts (vcodec, vsize,
    vbitrate, framerate, acodec, abitrate, samplerate, channels, aspect, volume) or whole pieces
    (VideoCodec, VideoSize, ...) replaced by `changes`. A changed video size is sent plain, as
    with the letterbox off."""
    if isinstance(fmt, str):
        fmt = BY_NAME[fmt]
    choice = {**COMMON_DEFAULTS, **fmt.defaults,
              **{k: v for k, v in changes.items() if k.islower()}}
    if "vsize" in changes:
        size = video_size_option(changes["vsize"], row)
    else:
        size = fmt.letterboxed_size
    pieces = {
        "VideoCodec": video_codec_option(choice.get("vcodec", "")),
        "VideoSize": size,
        "VideoBitrate": video_bitrate_option(choice.get("vbitrate", "")),
        "FrameRate": frame_rate_option(choice.get("framerate", "")),
        "AudioBitrate": audio_bitrate_option(choice.get("abitrate", "")),
        "AudioChannels": channels_option(choice["channels"])
        + volume_options(choice["volume"], fmt.audio_only),
        "SampleRate": sample_rate_option(choice.get("samplerate", "")),
        "AspectAudioCodec": aspect_option(choice["aspect"])
        + audio_codec_option(choice.get("acodec", "")),
    }
    pieces.update({k: v for k, v in changes.items() if not k.islower()})
    prefix = f'"{encoder or VTRANS}" -@ -y  ' + ("-f qt " if quicktime else "") + '-i "'
    if tolerant:
        prefix += "DS:\\\\"
    body = "".join(pieces[item] if item in pieces else item for item in fmt.recipe)
    return f'{prefix}{source}"{body} "{output}"'
