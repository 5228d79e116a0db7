#include "playback.h"

#include "readlog.h"

TPlayback::TPlayback(TMessages *messages, QObject *parent) : QObject(parent), Messages(messages) {}

TPlayback::~TPlayback()
{
  // Nobody listens any more: the windows that did are gone or going.
  blockSignals(true);
  Stop();
}

TReadLog *TPlayback::Player() const { return static_cast<TReadLog *>(Controller.Thread()); }

void TPlayback::Start(const QString &fileName, std::int32_t from, bool paused, const QObject *starter)
{
  Stop();
  auto player = std::make_unique<TReadLog>(fileName, Messages);
  File = fileName;
  Count = player->GetRecordCount();
  Starter = starter;
  player->SeekTo(from);
  // The first record goes out before the first pause: paused from the start, that is the one shown.
  if (paused)
    player->RequestPause();
  // A playback that reaches its end is stopped here, whichever window is open; only its own end
  // counts, not that of one replaced by a seek into another log.
  const quint64 generation = ++Generation;
  connect(player.get(), &QThread::finished, this, [this, generation] {
    if (generation == Generation)
      Stop();
  }, Qt::QueuedConnection);
  Controller.Start(std::move(player));
  Q_EMIT Started();
}

void TPlayback::Stop()
{
  if (!IsPlaying())
    return;
  ++Generation;
  Controller.Stop();
  Starter = nullptr;
  Q_EMIT Stopped();
}

bool TPlayback::IsPaused() const { return IsPlaying() && Player()->IsPaused(); }

bool TPlayback::IsHeld() const { return IsAlive() && Player()->IsHeld(); }

bool TPlayback::SetPaused(bool paused)
{
  if (!IsAlive())
    return false;
  if (paused)
    Player()->RequestPause();
  else
    Player()->Resume();
  Q_EMIT PausedChanged(paused);
  return true;
}

bool TPlayback::SeekTo(std::int32_t number)
{
  if (!IsAlive() || number <= 0 || number > Count)
    return false;
  Player()->SeekTo(number);
  return true;
}
