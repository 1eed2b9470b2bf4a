#include "AudioSink.h"

AudioSink::~AudioSink() = default;
