#pragma once
// A game folder with Sonavox's own folder below it, the working folder, as
// the program runs; whole runs of the program (its start-up and its save-all
// step) in it, with what each said on the error stream.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/StopRequest.h"
#include "sonavox/Shell.h"
#include "tests/sonavox/SonavoxFixture.h"

class SonavoxRunTest : public SonavoxTest {
 protected:
  void SetUp() override {
    SonavoxTest::SetUp();
    game_ = folder_.string() + "/game";
    base_ = game_ + "/Sonavox";
    std::filesystem::create_directories(base_);
    std::filesystem::current_path(base_);
    sonavox::PrepareProcess();
    plat::ClearStopSignal();
  }
  void TearDown() override {
    plat::ClearStopSignal();
    SonavoxTest::TearDown();
  }
  std::string Base(const std::string& name) const { return base_ + "/" + name; }
  std::string Game(const std::string& name) const { return game_ + "/" + name; }
  void Song(const std::string& relative) { WriteText(Game(relative), "x"); }
  // The game folder and Sonavox's folder made anew, empty, Sonavox's the
  // working folder.
  void FreshFolders() {
    std::filesystem::current_path(folder_);
    std::filesystem::remove_all(game_);
    std::filesystem::create_directories(base_);
    std::filesystem::current_path(base_);
  }
  // One run of the program: its start-up and its save-all step; what it said
  // on the error stream.
  static std::string Run(const std::function<void()>& during = nullptr) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    sonavox::RunStartUp();
    if (during) during();
    sonavox::SaveAllAndShutdown();
    testing::internal::GetCapturedStdout();
    return testing::internal::GetCapturedStderr();
  }
  // The next run of the program in the same folders: every global back at
  // its start value, as in a fresh process.
  static void NextProcess() {
    sonavox::ResetProgramState();
    sonavox::PrepareProcess();
  }
  std::string game_, base_;
};
