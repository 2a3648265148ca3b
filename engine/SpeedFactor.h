#pragma once
// The frame-rate factor: current frames per second over the best seen. Every
// per-frame motion and timer divides its amount by it.
extern float gSpeedFactor;
