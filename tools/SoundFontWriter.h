#pragma once
// Small sound fonts (.sf2) and MIDI files written from code: a font of one
// looped wave that answers every preset of bank 0, and a format-0 MIDI file
// of notes and tempo changes. Used by the asset maker and by the tests.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sf2 {

inline void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(x & 0xFF);
  v.push_back(x >> 8);
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}
inline void PutName(std::vector<uint8_t>& v, const std::string& name, size_t width) {
  for (size_t i = 0; i < width; ++i) v.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}
inline std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> c(id, id + 4);
  Put32(c, static_cast<uint32_t>(body.size()));
  c.insert(c.end(), body.begin(), body.end());
  if (body.size() % 2) c.push_back(0);
  return c;
}
inline std::vector<uint8_t> List(const char* type, const std::vector<std::vector<uint8_t>>& chunks) {
  std::vector<uint8_t> body(type, type + 4);
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("LIST", body);
}

// A font named `name` whose one instrument plays `period` samples of a wave
// shaped by `shape` (0 sine, 1 square, 2 saw), looped, at 44.1 kHz, rooted at
// middle C (60); every program of bank 0 maps to it.
inline std::vector<uint8_t> Font(const std::string& name, int shape, int period = 100) {
  std::vector<uint8_t> info;
  {
    std::vector<uint8_t> ifil;
    Put16(ifil, 2);
    Put16(ifil, 1);
    std::vector<uint8_t> isng;
    PutName(isng, "EMU8000", 8);
    std::vector<uint8_t> inam;
    PutName(inam, name, name.size() + 2 - name.size() % 2);
    info = List("INFO", {Chunk("ifil", ifil), Chunk("isng", isng), Chunk("INAM", inam)});
  }
  std::vector<uint8_t> smpl;
  const int cycles = 40;
  const int frames = period * cycles;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i % period) / period;
    double v = 0;
    if (shape == 0) v = std::sin(2 * M_PI * t);
    else if (shape == 1) v = t < 0.5 ? 1 : -1;
    else v = 2 * t - 1;
    Put16(smpl, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(v * 12000))));
  }
  for (int i = 0; i < 46; ++i) Put16(smpl, 0);
  const std::vector<uint8_t> sdta = List("sdta", {Chunk("smpl", smpl)});

  std::vector<uint8_t> phdr, pbag, pmod(10, 0), pgen, inst, ibag, imod(10, 0), igen, shdr;
  auto preset = [&](const std::string& n, uint16_t program, uint16_t bag) {
    PutName(phdr, n, 20);
    Put16(phdr, program);
    Put16(phdr, 0);
    Put16(phdr, bag);
    Put32(phdr, 0);
    Put32(phdr, 0);
    Put32(phdr, 0);
  };
  // 128 presets share one instrument; each has one bag of one generator.
  for (uint16_t p = 0; p < 128; ++p) {
    preset("wave" + std::to_string(p), p, p);
    Put16(pbag, p);
    Put16(pbag, 0);
    Put16(pgen, 41);  // instrument
    Put16(pgen, 0);
  }
  preset("EOP", 0, 128);
  Put16(pbag, 128);
  Put16(pbag, 0);
  Put32(pgen, 0);
  PutName(inst, "wave", 20);
  Put16(inst, 0);
  PutName(inst, "EOI", 20);
  Put16(inst, 1);
  Put16(ibag, 0);
  Put16(ibag, 0);
  Put16(ibag, 3);
  Put16(ibag, 0);
  Put16(igen, 54);  // sampleModes: loop
  Put16(igen, 1);
  Put16(igen, 58);  // overridingRootKey
  Put16(igen, 60);
  Put16(igen, 53);  // sampleID (last)
  Put16(igen, 0);
  Put32(igen, 0);
  PutName(shdr, "wave", 20);
  Put32(shdr, 0);
  Put32(shdr, static_cast<uint32_t>(frames));
  Put32(shdr, 0);
  Put32(shdr, static_cast<uint32_t>(frames));
  // The loop holds whole periods, so the pitch is 44100 / period at the root.
  Put32(shdr, 44100);
  shdr.push_back(60);
  shdr.push_back(0);
  Put16(shdr, 0);
  Put16(shdr, 1);
  PutName(shdr, "EOS", 46);
  const std::vector<uint8_t> pdta =
      List("pdta", {Chunk("phdr", phdr), Chunk("pbag", pbag), Chunk("pmod", pmod), Chunk("pgen", pgen),
                    Chunk("inst", inst), Chunk("ibag", ibag), Chunk("imod", imod), Chunk("igen", igen),
                    Chunk("shdr", shdr)});
  std::vector<uint8_t> body;
  body.reserve(4 + info.size() + sdta.size() + pdta.size());
  for (char c : {'s', 'f', 'b', 'k'}) body.push_back(static_cast<uint8_t>(c));
  body.insert(body.end(), info.begin(), info.end());
  body.insert(body.end(), sdta.begin(), sdta.end());
  body.insert(body.end(), pdta.begin(), pdta.end());
  return Chunk("RIFF", body);
}

}  // namespace sf2

namespace midi {

// One event of a track: the delta in ticks and its bytes.
struct Event {
  uint32_t delta;
  std::vector<uint8_t> bytes;
};

inline void PutVar(std::vector<uint8_t>& v, uint32_t x) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = x & 0x7F;
  while (x >>= 7) buf[n++] = 0x80 | (x & 0x7F);
  while (n) v.push_back(buf[--n]);
}

inline Event Tempo(uint32_t delta, uint32_t usPerQuarter) {
  return {delta, {0xFF, 0x51, 3, static_cast<uint8_t>(usPerQuarter >> 16),
                  static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)}};
}
inline Event NoteOn(uint32_t delta, uint8_t key) { return {delta, {0x90, key, 100}}; }
inline Event NoteOff(uint32_t delta, uint8_t key) { return {delta, {0x80, key, 0}}; }

// A format-0 file of the events (an end-of-track is added) at `division`
// ticks per quarter note.
inline std::vector<uint8_t> File(const std::vector<Event>& events, uint16_t division = 480) {
  std::vector<uint8_t> track;
  for (const Event& e : events) {
    PutVar(track, e.delta);
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  track.insert(track.end(), {0, 0xFF, 0x2F, 0});
  std::vector<uint8_t> f;
  f.reserve(22 + track.size());
  for (uint8_t b : {uint8_t{'M'}, uint8_t{'T'}, uint8_t{'h'}, uint8_t{'d'}, uint8_t{0}, uint8_t{0}, uint8_t{0},
                    uint8_t{6}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{1}, static_cast<uint8_t>(division >> 8),
                    static_cast<uint8_t>(division)})
    f.push_back(b);
  for (char c : {'M', 'T', 'r', 'k'}) f.push_back(static_cast<uint8_t>(c));
  const uint32_t n = static_cast<uint32_t>(track.size());
  for (int shift = 24; shift >= 0; shift -= 8) f.push_back(static_cast<uint8_t>(n >> shift));
  f.insert(f.end(), track.begin(), track.end());
  return f;
}

}  // namespace midi
