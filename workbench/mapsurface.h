#pragma once
// TMapSurface: a map of the table editor as a surface over speed and flow, turned with the mouse,
// with the engine's live cell picked out. It draws through OpenGL; where there is none it is not
// offered (Available).

#include <QImage>
#include <QWidget>

class Q3DSurface;
class QSurface3DSeries;
class TCalibration;

class TMapSurface : public QWidget {
  Q_OBJECT
public:
  TMapSurface(QWidget *owner, const TCalibration *map);
  ~TMapSurface() override;

  // Whether this machine can draw the surface at all.
  static bool Available();

  void ShowMap(const TCalibration *map);
  // Refreshes the heights from the map (after an edit).
  void Refresh();
  // The live cell (flow, point), or none with a negative flow.
  void ShowLiveCell(int flow, int point);
  // The surface as drawn now (a grab of the window cannot see what OpenGL draws).
  QImage Picture() const;

private:
  Q3DSurface *Graph = nullptr;
  QSurface3DSeries *Series = nullptr;
  const TCalibration *Map = nullptr;
};
