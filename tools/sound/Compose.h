#pragma once
#include "Bytes.h"
#include "MusicStyle.h"

#include <string>

// Checks a piece description; empty when it can be composed, otherwise
// what is wrong with it.
std::string CheckStyle(const TrackStyle& s);

// Composes the piece as a Standard MIDI File (format 1: a conductor track,
// then one track per instrument).
Bytes ComposeTrack(const TrackStyle& s);

// The transit and editor track 0: a quarter of a second of silence.
Bytes SilentTrack();
