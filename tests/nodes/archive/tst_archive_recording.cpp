#include "nodes/CoreFixture.h"
#include "nodes/ManualClock.h"
#include "nodes/archive/FetchValueResponse.h"
#include "nodes/archive/HistoryColumnBuilder.h"
#include "nodes/archive/HistoryInquiry.h"
#include "nodes/archive/HistoryService.h"
#include "nodes/archive/HistorySource.h"
#include "nodes/archive/MemoryArchive.h"
#include "nodes/archive/SignalHistoryResponse.h"
#include "nodes/archive/recording/ArchiveRecording.h"
#include "nodes/archive/systemArchiver.h"
#include "nodes/model/validation/ValidationResults.h"
#include "nodes/signals/BasicSignal.h"
#include "nodes/values/ValueCell.h"
#include "support/PrivateCluster.h"
#include "support/Rows.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>
#include <thread>

using namespace Nodes;

namespace {

using Answer = std::shared_ptr<const HistoryAnswer>;

/// A station with a level that is archived; made again it is the same station, restarted.
struct Station : CoreFixture
{
    explicit Station(const QTemporaryDir &directory, const std::string &location = "memory:")
        : CoreFixture(directory)
    {
        core.SetDataDirectory(directory.path().toStdString());
        level = add<BasicSignal>("memorySignal", root(), "level");
        state = add<BasicSignal>("memorySignal", root(), "state", {{"type", "string"}});
        archiver = add<systemArchiver>("archiver", root(), "archive", {{"location", location}});
        add("archiverSource", root(), "history", {{"signal", idOf(level)}});
        if (!core.Start())
            throw std::logic_error("not started");
    }
    Answer ask(Timestamp from, Timestamp to, std::size_t maxPoints = 0)
    {
        HistoryInquiry inquiry;
        HistoryRequest request;
        request.from = from;
        request.to = to;
        request.nodes = {level->GetNodeLink()};
        request.maxPoints = maxPoints;
        std::promise<Answer> answer;
        const Result asked = inquiry.Ask(core.GetHistory(), request,
                                         [&](const Answer &came) { answer.set_value(came); });
        return asked ? answer.get_future().get() : throw std::logic_error(asked.ToString());
    }
    std::shared_ptr<const HistoryColumn> column(Timestamp from = 0, std::size_t maxPoints = 0)
    {
        return ask(from, 0, maxPoints)->columns[0];
    }
    /// Numbers of what is known of the level, "-" for gaps.
    QString history(Timestamp from = 0)
    {
        QStringList texts;
        const Answer answer = ask(from, 0);
        for (const double number : answer->columns[0]->numbers)
            texts << (std::isnan(number) ? QString("-") : QString::number(number));
        return texts.join(' ');
    }
    void publish(std::initializer_list<int> numbers)
    {
        for (const int number : numbers) {
            level->GetCell()->Publish(number);
            ManualClock::Use().Advance(ManualClock::second);
        }
    }
    void flush()
    {
        if (!archiver->GetRecording()->Flush())
            throw std::logic_error("not flushed");
    }

    BasicSignal *level;
    BasicSignal *state;
    systemArchiver *archiver;
};

} // namespace

class TestArchiveRecording : public QObject
{
    Q_OBJECT

private slots:
    void remembersRunsWithAGapBetween_data()
    {
        const Rows<bool, int, QString, QString> row("isKilled", "silence", "location", "history");
        const QString history = "1 2 3 - 4 5", steady = "1 2 3 3 - 4 5";
        row("stopped", false, 0, "memory:", history);
        row("killed", true, 0, "memory:", history);
        row("stopped, in a file", false, 0, "", history);
        row("stopped when nothing changed", false, 10, "memory:", steady);
        row("killed when nothing changed", true, 10, "memory:", steady);
        row("stopped, on a server", false, 0, "server", history);
    }

    void remembersRunsWithAGapBetween()
    {
        QFETCH(bool, isKilled);
        QFETCH(int, silence);
        QFETCH(QString, location);
        std::optional<PrivateCluster> cluster;
        if (location == "server") {
            if (PrivateCluster::Programs().empty())
                QSKIP("no PostgreSQL server is installed");
            location = QString::fromStdString(cluster.emplace().Location());
        }
        MemoryArchive &archive = MemoryArchive::Use();
        ManualClock &clock = ManualClock::Use();
        const QTemporaryDir directory;
        Timestamp lastKnown = 0;
        {
            Station first(directory, location.toStdString());
            first.publish({1, 2, 3});
            first.flush();
            for (int i = 0; i < silence; ++i) {
                clock.Advance(ManualClock::second);
                first.flush();
            }
            lastKnown = clock.Now() - ManualClock::second;
            archive.setAway(isKilled); // what the stop would write does not get there
            QVERIFY(first.core.Stop());
            archive.setAway(false);
        }
        if (isKilled)
            QVERIFY(QFile::remove(directory.filePath("archive.spill")));
        clock.Advance(3600 * ManualClock::second);
        Station second(directory, location.toStdString());
        second.publish({4, 5});
        QCOMPARE(second.history(clock.Now() - ManualClock::second), QString("4 5"));
        second.flush();
        QTEST(second.history(), "history");
        const HistoryColumn column = *second.ask(0, 0)->columns[0];
        const Timestamp end = column.times[column.times.size() - 3];
        QVERIFY(end > lastKnown - 6 * ManualClock::second &&
                end <= lastKnown + ManualClock::second + 1);
        QVERIFY2(column.result, column.result.ToString().c_str());
    }

    /// Every sample is in every answer once, whether it is in the store, on its way or in memory.
    void hidesAndRepeatsNothing_data()
    {
        const Rows<int> row("maxPoints");
        row("samples", 0);
        row("aggregates", 100);
    }

    void hidesAndRepeatsNothing()
    {
        QFETCH(int, maxPoints);
        ManualClock &clock = ManualClock::Use();
        const QTemporaryDir directory;
        Station station(directory, "");
        constexpr int last = 150000;
        std::thread publisher([&] {
            for (int i = 1; i <= last; ++i)
                station.level->GetCell()->Publish(i);
        });
        int seen = 0;
        for (bool isDone = false; !isDone;) {
            isDone = seen == last; // once more when all is there
            clock.Advance(ManualClock::second);
            const auto column = station.column(0, std::size_t(maxPoints));
            seen = column->numbers.empty() ? 0 : int(column->numbers.back());
            unsigned long count = column->intervals.empty() ? column->numbers.size() : 0;
            for (const IntervalSample &interval : column->intervals)
                count += interval.count;
            QCOMPARE(count, static_cast<unsigned long>(seen));
        }
        publisher.join();
        station.flush();
        QCOMPARE(int(station.column()->numbers.size()), last);
    }

    /// The clock goes through the same moments again.
    void keepsBothRunsWhenTheClockIsSetBack()
    {
        MemoryArchive &archive = MemoryArchive::Use();
        ManualClock &clock = ManualClock::Use();
        const QTemporaryDir directory;
        {
            Station first(directory);
            first.publish({1, 2, 3, 4, 5});
        }
        clock.SetBack(4 * ManualClock::second);
        Station second(directory);
        second.flush();
        second.publish({6, 7});
        for (int round = 0; round < 2; ++round) {
            const auto column = second.column();
            QVERIFY(std::is_sorted(column->times.begin(), column->times.end()));
            QSet<double> numbers;
            for (const double number : column->numbers)
                numbers << number;
            if (round == 1) // until then one stands in memory where the other stands in the store
                QVERIFY(numbers.contains(6) && numbers.contains(7));
            second.flush();
        }
        // All seven and the end of the first run.
        QCOMPARE(archive.count(second.archiver->KeyOf(*second.level)), std::size_t(8));
    }

    void answersWhatItHasWhileTheStoreIsAway()
    {
        MemoryArchive &archive = MemoryArchive::Use();
        ManualClock &clock = ManualClock::Use();
        const QTemporaryDir directory;
        {
            Station before(directory);
            before.publish({1, 2});
        }
        clock.Advance(60 * ManualClock::second);
        Station station(directory);
        station.publish({3});
        station.flush();
        archive.setAway(true);
        station.publish({4});
        station.flush(); // into the spill file
        QCOMPARE(station.column()->result.GetType(), Result::StorageError);
        QCOMPARE(station.history(), QString("3 4"));
        const Timestamp now = clock.Now();
        const auto values = FetchValueResponse::At(now, *station.ask(now, now)).values;
        QCOMPARE(values[0].GetValue().ToDouble(), 4.);
        for (int i = 0; i < 4; ++i)
            station.publish({5 + i});
        QTRY_COMPARE(station.archiver->GetHealth().packets.waiting, std::size_t(0));
        QVERIFY(station.archiver->GetHealth().packets.aside > 0);
        QTRY_VERIFY((clock.Advance(ManualClock::second),
                     station.journalledText("Архив не записывается").size() == 1));
        archive.setAway(false);
        station.flush();
        QCOMPARE(station.history(), QString("1 2 - 3 4 5 6 7 8"));
        QVERIFY(station.column()->result);
        QTRY_VERIFY((clock.Advance(ManualClock::second),
                     station.journalledText("Архив снова записывается").size() == 1));
    }

    void tellsOfLossesAndMarksThem()
    {
        MemoryArchive &archive = MemoryArchive::Use();
        ManualClock &clock = ManualClock::Use();
        const ArchiveSignalKey key{{{"p", 1, "s"}, 7, "level"}, ""};
        ArchiveRecording::Settings settings;
        settings.location = "memory:";
        settings.spillFile = "/dev/null/spill"; // nowhere
        settings.home = key.source.home;
        settings.heartbeat = {{key.source.home, 8, "archive"}, ""};
        settings.memoryBytes = 300;
        std::mutex mutex;
        QStringList told;
        ArchiveRecording recording(settings, [&](EventLevel, const std::string &text) {
            const std::lock_guard lock(mutex);
            told << QString::fromStdString(text);
        });
        QVERIFY(recording.Open());
        const std::shared_ptr<SignalIntake> level = recording.Connect(key, {});
        ValueCell cell;
        cell.AddTap(level);
        cell.Publish(1.0);
        QVERIFY(recording.Flush());
        archive.setAway(true);
        for (int i = 0; recording.GetHealth().lost == 0; ++i) {
            cell.Publish(100.0 + i);
            clock.Advance(ManualClock::second);
            (void)recording.Flush();
        }
        archive.setAway(false);
        QVERIFY(recording.Flush());
        cell.Publish(2.0);
        QVERIFY(recording.Flush());
        cell.RemoveTap(*level);
        // 1, what found room, the mark of what did not, 2
        const auto &samples = archive.samplesOf[key];
        const SampleRun &mark = std::prev(samples.end(), 2)->second;
        QCOMPARE(mark.KindAt(0), SampleKind::Gap);
        QCOMPARE(samples.rbegin()->second.numbers[0], 2.);
        recording.Close();
        const std::lock_guard lock(mutex);
        unsigned long count = 0;
        static const QRegularExpression loss("потерял значений: (\\d+), нет места: level — \\1");
        for (const QString &text : told)
            count += loss.match(text).captured(1).toULong();
        QCOMPARE(count, static_cast<unsigned long>(recording.GetHealth().lost));
    }

    void knowsSignalsThatAreGone()
    {
        MemoryArchive::Use();
        ManualClock &clock = ManualClock::Use();
        const QTemporaryDir directory;
        ArchiveSignalKey key;
        {
            Station first(directory);
            first.publish({1, 2});
            key = first.archiver->KeyOf(*first.level);
        }
        clock.Advance(60 * ManualClock::second);
        Station second(directory);
        QVERIFY(second.root()->DeleteNode(second.level->GetId(), true, true));
        std::vector<ArchivedSignal> held;
        QVERIFY(second.archiver->ListSignals(held));
        const auto found = std::find_if(held.begin(), held.end(), [&](const ArchivedSignal &one) {
            return one.key.IsSame(key) && one.key.IsCalledAs(key);
        });
        QVERIFY(found != held.end());
        std::shared_ptr<const HistorySource> history;
        QVERIFY(second.archiver->OpenHistory(found->key, history));
        HistoryColumnBuilder builder(0, clock.Now(), 0);
        const std::atomic<bool> isCancelled{false};
        QVERIFY(history->Read(builder, isCancelled));
        QCOMPARE(builder.Take().numbers.front(), 1.);
        // Who may not look at the archive learns nothing of it.
        second.core.SetWorkMode(WorkModeRuntime);
        auto *users = second.add("authentication", second.root());
        ConfigNode *guests = second.add("role", users);
        second.add("grant", guests, nullptr,
                   {{"mode", "deny"}, {"privileges", "view"}, {"scope", idOf(second.archiver)}});
        ProjectFixture::set(users, {{"guestRole", idOf(guests)}});
        QCOMPARE(second.archiver->ListSignals(held).GetType(), Result::AccessDenied);
        QCOMPARE(second.archiver->OpenHistory(key, history).GetType(), Result::AccessDenied);
    }

    void archivesGroups()
    {
        MemoryArchive &archive = MemoryArchive::Use();
        ManualClock::Use();
        const QTemporaryDir directory;
        CoreFixture f(directory);
        ConfigNode *folder = f.add("folder", f.root());
        ConfigNode *inner = f.add("folder", folder);
        auto *name = f.add<BasicSignal>("memorySignal", inner, "name", {{"type", "string"}});
        auto *own = f.add<BasicSignal>("memorySignal", inner, "own");
        auto *archiver =
            f.add<systemArchiver>("archiver", f.root(), nullptr, {{"location", "${place}:"}});
        f.add("archiverSource", f.root(), nullptr, {{"signal", idOf(own)}, {"deadband", "5"}});
        f.add("archiverGroup", f.root(), nullptr, {{"scope", idOf(folder)}});
        f.add("archiverGroup", f.root(), nullptr, {{"scope", idOf(inner)}});
        QVERIFY(f.core.Start());
        QCOMPARE(f.journalledText("Не запущен").size(), std::size_t(1)); // what place?
        QVERIFY(!archiver->GetRecording());
        QVERIFY(f.core.Stop());
        f.core.SetDefine("place", "memory");
        QVERIFY(f.core.Start());
        QCOMPARE(f.journalledText("Не запущен").size(), std::size_t(1));
        name->GetCell()->Publish("pump");
        for (const double number : {1., 4., 5., 7.})
            own->GetCell()->Publish(number);
        QVERIFY(f.core.Stop());
        const auto texts = archive.samplesOf[archiver->KeyOf(*name)];
        QCOMPARE(texts.begin()->second.TextAt(0), std::string("pump"));
        // The 5 is the last within the deadband, the end of the run is marked.
        QCOMPARE(archive.count(archiver->KeyOf(*own)), std::size_t(4));
        ManualClock::Use().Advance(ManualClock::second);
        QVERIFY(f.core.Start()); // still the pump
        name->GetCell()->Publish("valve");
        QVERIFY(archiver->GetRecording()->Flush());
        HistoryInquiry inquiry;
        HistoryRequest request;
        request.nodes = {name->GetNodeLink()};
        std::promise<QString> answered;
        QVERIFY(inquiry.Ask(f.core.GetHistory(), request, [&](const Answer &answer) {
            QStringList all;
            for (const SignalHistoryResponse &sample : SignalHistoryResponse::AllOf(*answer)) {
                const SignalValue value = sample.GetValue();
                all << (value.IsError() ? "-" : QString::fromStdString(value.ToString()));
            }
            answered.set_value(all.join(' '));
        }));
        QCOMPARE(answered.get_future().get(), QString("pump - pump valve"));
        QVERIFY(f.core.Stop());
        QVERIFY(archiver->isValid().empty());
        ProjectFixture::set(archiver, {{"location", "postgresql://user:secret@host/db"}});
        QVERIFY(!archiver->isValid().empty());
    }
};

QTEST_GUILESS_MAIN(TestArchiveRecording)
#include "tst_archive_recording.moc"
