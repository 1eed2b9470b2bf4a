#pragma once

#include <QString>
#include <QtGlobal>

// A writer of RIFF AVI 1.0 files: one video stream of complete compressed
// frames ("00dc" chunks), an optional PCM audio stream ("01wb" chunks) and
// an "idx1" index. The file is written through a save file: it replaces
// the file of that name only when gwavi_close succeeds, so a failed or
// abandoned movie never leaves half a file over a good one. A movie stays
// below 2^31 bytes (the index's sizes are 31 bits): a chunk that would pass
// that is refused. Every function returns 0 on success and -1 on failure,
// and a failure leaves its reason in gwavi_error.

struct gwavi;

struct gwavi_audio
{
    int channels = 0;
    int bits = 0;
    int samplesPerSecond = 0;
};

// The largest frame side the writer accepts.
constexpr unsigned GwaviMaxSide = 16384;
// The largest movie file.
constexpr qint64 GwaviMaxFileBytes = 0x7fffffff;

// Null on failure, with the reason in *error when given.
gwavi *gwavi_open(const QString &fileName, unsigned width, unsigned height, const char *fourcc, unsigned fps,
                  const gwavi_audio *audio, QString *error = nullptr);
// What adding a chunk gives when the chunk would take the file past
// GwaviMaxFileBytes: nothing was written and the movie goes on.
constexpr int GwaviRefused = -2;
int gwavi_add_frame(gwavi *gwav, const char *buffer, qint64 len);
int gwavi_add_audio(gwavi *gwav, const char *buffer, qint64 len);
// Finishes the index and headers and puts the file in place; on success the
// state is freed. On failure the state stays (gwavi_cancel frees it).
int gwavi_close(gwavi *gwav);
// Drops the movie: nothing is written over the file of that name.
void gwavi_cancel(gwavi *gwav);
int gwavi_change_fourcc(gwavi *gwav, const char *fourcc);
int gwavi_change_frame_rate(gwavi *gwav, unsigned fps);
int gwavi_change_size(gwavi *gwav, unsigned width, unsigned height);
// 0 when the code is a known compression code, 1 when not, -1 without one.
int gwavi_check_fourcc(const char *fourcc);
// Why the last call on this state failed.
QString gwavi_error(const gwavi *gwav);
int gwavi_video_frames(const gwavi *gwav);
