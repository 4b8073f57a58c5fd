// Replays: the file round-trips, anything else is refused with a reason, and a recorded session of
// the real binary plays back to the same profile bytes and the same last picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Kind = engine::WindowInput::Kind;

// The key keeps its default, since a touch has none. The point is compared bit for bit after a
// round trip, so it is passed on unrounded.
ReplayEvent touch(long frame, Kind kind, int id, float x, float y) {
    ReplayEvent event;
    event.frame = frame;
    event.input.kind = kind;
    event.input.touchId = id;
    event.input.point = {x, y};
    return event;
}

// For input without a point: keys and the move to background or foreground. Kinds that are not
// keys leave the key at Other.
ReplayEvent other(long frame, Kind kind, engine::Key key = engine::Key::Other) {
    ReplayEvent event;
    event.frame = frame;
    event.input.kind = kind;
    event.input.key = key;
    return event;
}

std::string header() { return "quillmoor-replay 1\nseed 4\nclock 1798761600\nwindow 900 480\nprofile none\n"; }

}  // namespace

TEST(ReplayFile, WhatIsWrittenIsReadBackExactly) {
    TempFolder temp("qm-replay-file");
    const fs::path dir = temp.path();
    Replay start;
    start.seed = 77;
    start.clock = 1798761600;
    start.width = 1280;
    start.height = 720;
    start.hasProfile = true;
    // The length is given because the first byte is zero and would otherwise end the string at
    // once: three raw bytes, a space, seven letters and a newline make 12. Zero bytes and newlines
    // must survive in a text file made of lines.
    start.profile = std::string("\x00\xff\x10 profile\n", 12);
    // Frames never go down, as the reader demands, but may repeat. Values such as 0.1f and 1e-7f
    // show that the text form keeps enough digits to give back the same float.
    const std::vector<ReplayEvent> events = {
        touch(0, Kind::TouchBegan, 0, 123.456789f, 0.1f), touch(3, Kind::TouchMoved, 0, -5.5f, 1e-7f),
        touch(3, Kind::TouchEnded, 2, 799.999f, 479.5f),  other(9, Kind::KeyPressed, engine::Key::Back),
        other(9, Kind::KeyReleased, engine::Key::Menu),   other(12, Kind::Background),
        other(12, Kind::Foreground),
    };
    {
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open((dir / "r.txt").string(), start, error)) << error;
        writer.step(0, 1.0f / 60);
        for (const ReplayEvent& event : events) {
            // The step for frame 10 has to go between the inputs of frames 9 and 12, because a
            // frame number lower than an earlier one is refused on reading. Checking the kind as
            // well writes it once, though two events have frame 12.
            if (event.frame == 12 && event.input.kind == Kind::Background) writer.step(10, 0.0213f);
            writer.event(event);
        }
        writer.end(40);
    }
    Replay read;
    std::string error;
    ASSERT_TRUE(ReplayReader::load((dir / "r.txt").string(), read, error)) << error;
    EXPECT_EQ(read.seed, 77);
    EXPECT_EQ(read.clock, 1798761600);
    EXPECT_EQ(read.width, 1280);
    EXPECT_EQ(read.height, 720);
    EXPECT_TRUE(read.hasProfile);
    EXPECT_EQ(read.profile, start.profile);
    ASSERT_EQ(read.steps.size(), 2u);
    EXPECT_EQ(read.steps[1].frame, 10);
    // Compared exactly, not nearly: a step length that came back slightly different would let a
    // replay drift from its recording.
    EXPECT_EQ(read.steps[0].seconds, 1.0f / 60);
    EXPECT_EQ(read.steps[1].seconds, 0.0213f);
    ASSERT_EQ(read.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.events[i].frame, events[i].frame);
        EXPECT_EQ(read.events[i].input.kind, events[i].input.kind);
        EXPECT_EQ(read.events[i].input.touchId, events[i].input.touchId);
        EXPECT_EQ(read.events[i].input.point.x, events[i].input.point.x);  // exactly: the replay is frame-exact
        EXPECT_EQ(read.events[i].input.point.y, events[i].input.point.y);
        EXPECT_EQ(read.events[i].input.key, events[i].input.key);
    }
    // With an end line the last frame is the number given there, 40, not one derived from the last
    // input at frame 12.
    EXPECT_EQ(read.lastFrame(), 40);
}

TEST(ReplayFile, ARecordingCutShortStillPlaysToItsLastInput) {
    Replay read;
    std::string error;
    // The text stops without a newline, in the middle of the last point and before any end line.
    // The last line still counts because what is left of it can be read.
    ASSERT_TRUE(ReplayReader::parse(header() + "0 step 0.0166666675\n5 down 1 10 20\n17 up 1 10 2", read, error))
        << error;
    EXPECT_EQ(read.endFrame, -1);
    // Without an end line endFrame stays -1 and the length comes from the last input: frame 17 has
    // to run, so the result is one more, 18.
    EXPECT_EQ(read.lastFrame(), 18);
}

TEST(ReplayFile, AnythingElseIsRefusedWithAReason) {
    // The reason is a part of the expected message, not all of it, so a case can check the line
    // number or leave it open.
    struct Case {
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"", "not a replay"},
        {"\x89PNG\r\n\x1a\n", "not a replay"},
        {"hello\n", "not a replay"},
        {"quillmoor-replay 2\nseed 1\n", "a replay of version 2; this build plays version 1"},
        {"quillmoor-replay one\n", "not a replay"},
        {"quillmoor-replay 1\nseed 1\nclock 2\nwindow 900 480\n", "stops before its profile line"},
        {"quillmoor-replay 1\nseed 1\n3 down 0 1 1\n", "line 3: the seed, clock, window and profile lines come before"},
        {"quillmoor-replay 1\nseed 1\nseed 2\n", "line 3: seed is given twice"},
        {"quillmoor-replay 1\nseed -1\n", "line 2: bad seed line"},
        {"quillmoor-replay 1\nwindow 0 480\n", "bad window line"},
        {"quillmoor-replay 1\nclock 4294967296\n", "bad clock line"},
        {"quillmoor-replay 1\nprofile abc\n", "bad profile line"},
        {"quillmoor-replay 1\nprofile zz\n", "bad profile line"},
        {header() + "5 down 0 1 1\n4 up 0 1 1\n", "line 7: frame 4 comes after a later one"},
        {header() + "5 down 0 1\n", "a touch wants an id and a point"},
        {header() + "5 down 0 nan 1\n", "a touch wants"},
        {header() + "5 down -1 1 1\n", "a touch wants"},
        {header() + "5 key-down escape\n", "a key wants back, menu or other"},
        {header() + "5 wiggle\n", "unknown input \"wiggle\""},
        {header() + "5 background now\n", "take nothing more"},
        {header() + "5 step 0\n", "bad step"},
        {header() + "5 step 1e9\n", "bad step"},
        {header() + "x down 0 1 1\n", "a line must begin with a frame number"},
        {header() + "9 down 0 1 1\nend 4\n", "bad end line"},
        {header() + "end 4\n5 up 0 1 1\n", "nothing may follow the end line"},
    };
    for (const Case& c : cases) {
        Replay read;
        std::string error;
        EXPECT_FALSE(ReplayReader::parse(c.text, read, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n-> " << error;
    }
    Replay read;
    std::string error;
    // What a person's editor may leave in is accepted: comment lines, even before the first header
    // line, an empty line, and a line ending in a carriage return and newline.
    EXPECT_TRUE(ReplayReader::parse("# made by hand\n" + header() + "\n# a tap\n3 down 0 1 1\r\n4 up 0 1 1\nend 9\n",
                                    read, error))
        << error;
}

namespace {

class RecordAndReplay : public ::testing::Test {
protected:
    // Runs the host without a window and returns its exit code. The arguments are taken by value
    // because the option is inserted in front. Standard output goes to one file that each run
    // overwrites; standard error is kept only when a file is named.
    int host(std::vector<std::string> args, const std::string& errFile = {}) {
        args.insert(args.begin(), "--headless");
        return qmtest::runProgram(QM_HOST_BINARY, args, (m_dir / "stdout.txt").string(), errFile);
    }
    TempFolder m_temp{"qm-record-replay"};
    // Has to stay below m_temp: members are initialised in the order they are declared, and this
    // one reads the folder's path.
    fs::path m_dir{m_temp.path()};
};

}  // namespace

// The game: a session recorded over a profile of yesterday (so the day's robot messages draw)
// replays into another folder to the same profile bytes and the same last picture.
TEST_F(RecordAndReplay, AGameSessionReplaysToTheSameProfileAndPicture) {
    const fs::path first = m_dir / "first", second = m_dir / "second";
    ASSERT_EQ(host({"--frames", "5", "--seed", "3", "--clock", "1798675200", "--data-dir", first.string()}), 0);
    // Read now, because the recorded session below goes on with the same folder and changes this
    // file.
    const std::string startProfile = qmtest::readFile(first / "pic1.png");
    const fs::path replay = m_dir / "game.replay", a = m_dir / "a.png", b = m_dir / "b.png";
    // The clock is 90000 seconds, or 25 hours, after that of the first run, so this session falls
    // on a new day.
    ASSERT_EQ(host({"--frames", "330", "--seed", "8", "--clock", "1798765200", "--data-dir", first.string(), "--record",
                    replay.string(), "--screenshot", a.string()}),
              0);
    // If the session left the profile as it was, the comparison below would prove little about
    // replaying.
    ASSERT_NE(qmtest::readFile(first / "pic1.png"), startProfile) << "the new day changed nothing";
    // Neither seed, clock nor frame count is given, and nothing was put into the second folder:
    // all of it, the starting profile included, has to come from the replay.
    ASSERT_EQ(host({"--replay", replay.string(), "--data-dir", second.string(), "--screenshot", b.string()}), 0);
    EXPECT_TRUE(qmtest::readFile(first / "pic1.png") == qmtest::readFile(second / "pic1.png"));
    const std::string picture = qmtest::readFile(a);
    // readFile gives an empty string for a file it cannot open, so two absent pictures would
    // compare as equal without this check.
    EXPECT_FALSE(picture.empty());
    EXPECT_TRUE(picture == qmtest::readFile(b));
}

// Taps change the picture: the built-in player's taps on the showcase are recorded like a
// person's and replayed without it; a run without them ends on another picture.
TEST_F(RecordAndReplay, RecordedTapsReplayFrameExactly) {
    const fs::path replay = m_dir / "taps.replay", a = m_dir / "a.png", b = m_dir / "b.png", c = m_dir / "c.png";
    ASSERT_EQ(host({"--showcase", "--autoplay", "--frames", "200", "--seed", "2", "--clock", "1798761600",
                    "--data-dir", m_dir.string(), "--record", replay.string(), "--screenshot", a.string()}),
              0);
    const std::string recorded = qmtest::readFile(replay);
    // The built-in player's touch 90 goes down at frame 90 and up at frame 180. The leading
    // newline in the search ties the match to the start of a line, so frame 190 cannot pass for
    // 90.
    EXPECT_NE(recorded.find("\n90 down 90 "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n180 up 90 "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\nend 200\n"), std::string::npos) << recorded;
    // The replay's header holds seed, clock, window and profile but not the scene, so --showcase
    // has to be given again.
    ASSERT_EQ(host({"--showcase", "--replay", replay.string(), "--data-dir", m_dir.string(), "--screenshot",
                    b.string()}),
              0);
    // Same seed, clock and frame count as the recorded run, but no built-in player: the taps are
    // the one difference that can change the picture.
    ASSERT_EQ(host({"--showcase", "--frames", "200", "--seed", "2", "--clock", "1798761600", "--data-dir",
                    m_dir.string(), "--screenshot", c.string()}),
              0);
    EXPECT_TRUE(qmtest::readFile(a) == qmtest::readFile(b));
    EXPECT_FALSE(qmtest::readFile(a) == qmtest::readFile(c)) << "the taps changed nothing";

    // A recording cut off by a crash plays up to its last input.
    std::string cut = recorded.substr(0, recorded.find("\n180 up"));
    { std::ofstream(m_dir / "cut.replay") << cut; }
    const fs::path log = m_dir / "cut.log";
    ASSERT_EQ(host({"--showcase", "--replay", (m_dir / "cut.replay").string(), "--data-dir", m_dir.string(),
                    "--log", log.string()}),
              0);
    // The cut also took the end line away, so the length comes from what is left: 181 is one past
    // frame 180, just as 18 was one past 17 in the parsed text above.
    EXPECT_NE(qmtest::readFile(log).find("ended after 181 frames"), std::string::npos);
}

TEST_F(RecordAndReplay, AFileThatIsNoReplayIsRefused) {
    // Shared by all three runs. runProgram empties it at each start, so each check sees the
    // message of the latest run alone.
    const fs::path err = m_dir / "stderr.txt";
    const fs::path png = m_dir / "x.png";
    { std::ofstream(png) << "\x89PNG\r\n"; }
    EXPECT_EQ(host({"--replay", png.string()}, err.string()), 1);
    // The message has to name the file as well as the reason.
    EXPECT_NE(qmtest::readFile(err).find(png.string() + ": not a replay"), std::string::npos) << qmtest::readFile(err);
    { std::ofstream(m_dir / "old.replay") << "quillmoor-replay 7\n"; }
    EXPECT_EQ(host({"--replay", (m_dir / "old.replay").string()}, err.string()), 1);
    EXPECT_NE(qmtest::readFile(err).find("a replay of version 7"), std::string::npos);
    // This file is never created, so the failure is in reading it, and the message differs from
    // the one for a file with the wrong content.
    EXPECT_EQ(host({"--replay", (m_dir / "none.replay").string()}, err.string()), 1);
    EXPECT_NE(qmtest::readFile(err).find("cannot read the replay"), std::string::npos);
}
