#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace Preview3D {

class CVscaObject;
class Preview3DOpenGLWidget;

// The small 3D view that shows a fixture profile's model spinning: up to four
// parts of its model folder ("BASE.DAE", "HANG.DAE", "HEAD.DAE",
// "BULB.DAE", found whatever their letter case) hung on a pan and a tilt
// joint, in grey, fitted to the view. The size setters scale the model.
// Without OpenGL it shows a message in place of the picture.
class CPreview3D2 : public QWidget
{
    Q_OBJECT
public:
    explicit CPreview3D2(QWidget *parent = nullptr);
    ~CPreview3D2() override;

    // Shows the model of a folder; false for an empty folder or before the
    // view is ready (the folder is then shown once it is). modelLoaded
    // follows each load, also the late one.
    bool loadFixtureModel(const QString &folder);
    float modelSizeX() const;
    float modelSizeY() const;
    float modelSizeZ() const;
    void setModelSizeX(float value);
    void setModelSizeY(float value);
    void setModelSizeZ(float value);

    Preview3DOpenGLWidget *view() const { return glView; }
    CVscaObject *currentFixture() const { return fixture; }
    const QList<CVscaObject *> &objects() const { return objectList; }
    const QString &modelFolder() const { return folderPath; }
    QLabel *messageLabel() const { return message; }
    // The part file of a name in a folder, whatever its letter case; the
    // name as given when none exists.
    static QString partPath(const QString &folder, const QString &name);

signals:
    // A model was loaded: its size is known (modelSizeX...).
    void modelLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addObject(CVscaObject *object);
    void clearObjects();
    void setModelSize(int axis, float value);

    QString folderPath;
    Preview3DOpenGLWidget *glView = nullptr;
    QLabel *message = nullptr;
    CVscaObject *fixture = nullptr;
    QList<CVscaObject *> objectList;
};

} // namespace Preview3D
