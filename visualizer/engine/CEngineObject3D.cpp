/*
 * Draws a scene object's mesh, with the object's own material, selection highlight and face
 * culling mode applied around the mesh's draw call. The mesh is only pointed to, not deleted here,
 * so a set of all live objects lets forgetMesh() clear the pointers to a mesh. The size, box and
 * draw methods all accept a null mesh. Drawing uses the stored world matrix and expects a current
 * GL context.
 */
#include "CEngineObject3D.h"

#include "CVscaObject.h"
#include "CEngineSettings.h"
#include "CMeshAssimpModel.h"
#include "CTextureCache.h"
#include "CVideoSource.h"
#include "CVscaFixture.h"
#include "CVscaObject3D.h"
#include "Mesh.h"
#include "SMaterial.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <QSet>

namespace {
QSet<CEngineObject3D *> &engineObject3DAll()
{
    // Created on first use, so it exists before the first object is inserted, whatever the order
    // of static initialisation.
    static QSet<CEngineObject3D *> all;
    return all;
}
} // namespace

CEngineObject3D::CEngineObject3D(CVscaObject *sceneObject)
    : CEngineObject(sceneObject)
{
    engineObject3DAll().insert(this);
}

CEngineObject3D::~CEngineObject3D()
{
    engineObject3DAll().remove(this);
}

// Has to be called before a mesh is deleted, or objects still showing it would keep a dangling
// pointer. Several objects can share one mesh, so the loop runs through the whole set.
void CEngineObject3D::forgetMesh(const Mesh *mesh)
{
    for (CEngineObject3D *e : engineObject3DAll()) {
        if (e->meshObject == mesh)
            e->meshObject = nullptr;
    }
}

QVector3D CEngineObject3D::size()
{
    if (!meshObject || !object)
        return QVector3D();
    // Counts this mesh and the object's own scale only, not children or parent scales: a half
    // extent of 0.5 at scale 2 gives 2.
    return meshObject->boundingBox().halfExtents * 2.0f * object->scale;
}

CBoundingBox CEngineObject3D::boundingBox(bool recursive, bool world)
{
    boxMatrix = modelMatrix;
    CBoundingBox result;
    if (meshObject) {
        result = meshObject->boundingBox();
        // The local box stays in mesh space, without the object's scale; only the world box goes
        // through the matrix.
        if (world)
            result.transform(modelMatrix);
    }
    if (recursive)
        mergeChildren(result, world);
    box = result;
    return result;
}

// Returns null when the object needs something that draw() sets for it alone: an own material, a
// special culling mode or the selection highlight. Hidden objects and meshes that are not Assimp
// models give null too.
CMeshAssimpModel *CEngineObject3D::instancedModel() const
{
    auto *model = dynamic_cast<CMeshAssimpModel *>(meshObject);
    auto *o3 = dynamic_cast<CVscaObject3D *>(object);
    if (!model || !o3 || o3->ownMaterial() || o3->culling != 0 || !o3->isVisibleWithParents())
        return nullptr;
    if (o3->isSelected() || (o3->ownerFixture && o3->ownerFixture->isSelected()))
        return nullptr;
    return model->canDrawInstanced() ? model : nullptr;
}

void CEngineObject3D::draw(QOpenGLShaderProgram *program, bool withMaterial, CCamera *camera)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!meshObject || !object || !context || !object->isVisibleWithParents())
        return;
    // Selecting a fixture highlights all the objects it owns.
    const bool selected = object->isSelected() || (object->ownerFixture && object->ownerFixture->isSelected());
    const QColor highlight = QColor::fromRgb(CEngineSettings::instance().selectionColor);
    auto *o3 = dynamic_cast<CVscaObject3D *>(object);
    SMaterial *material = o3 ? o3->ownMaterial() : nullptr;
    bool materialApplied = false;
    if (program) {
        // Uniforms keep their values between draws, so the texture scale and offset of an earlier
        // object's material are reset here. The program must already be bound, because
        // setUniformValue() writes to the bound one.
        if (!material)
            program->setUniformValue("g_uvAdjust", QVector4D(1, 1, 0, 0));
        if (withMaterial && material) {
            const QColor &c = material->color;
            if (selected) {
                // Moves each channel 80 percent of the way to the highlight, so the material still
                // shows through a little: 0.5 towards 1.0 becomes 0.9. Alpha moves towards opaque
                // in the same way.
                auto mix = [](double a, double b) { return float(a + (b - a) * 0.8); };
                program->setUniformValue("g_diffuseColor",
                                         QVector4D(mix(c.redF(), highlight.redF()), mix(c.greenF(), highlight.greenF()),
                                                   mix(c.blueF(), highlight.blueF()), mix(c.alphaF(), 1.0)));
                program->setUniformValue("g_ambientLightColor",
                                         QVector3D(float(highlight.redF()), float(highlight.greenF()), float(highlight.blueF())));
            } else {
                program->setUniformValue("g_diffuseColor",
                                         QVector4D(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF())));
                const float a = CEngineSettings::instance().ambient / 2.0f;
                program->setUniformValue("g_ambientLightColor", QVector3D(a, a, a));
            }
            CTextureCache &cache = CTextureCache::instance();
            QOpenGLTexture *texture = nullptr;
            QVector4D uv(material->textureScaleU, material->textureScaleV, material->textureOffsetU,
                         material->textureOffsetV);
            if (!material->textureFile.isEmpty() && object->drawTexture
                && CVideoSource::isVideoFile(material->textureFile)) {
                // A video plays from the first draw on; until its first
                // picture the object is white.
                if (!material->video)
                    material->video = new CVideoSource(material->textureFile);
                texture = material->video->texture();
                if (!texture) {
                    texture = cache.whiteTexture();
                    uv = QVector4D(0, 0, 0, 0);
                }
            } else if (!material->textureFile.isEmpty() && object->drawTexture) {
                texture = cache.texture(material->textureFile);
            } else {
                texture = cache.whiteTexture();
                uv = QVector4D(0, 0, 0, 0);
            }
            if (texture) {
                // The unit is chosen before bind(), which acts on the active unit, and it must
                // match the sampler value 0 set below.
                context->functions()->glActiveTexture(GL_TEXTURE0);
                texture->bind();
                program->setUniformValue("g_diffuseTexture", 0);
            }
            program->setUniformValue("g_uvAdjust", uv);
            // Material values of 0 to 255 become 0 to 1, so 51 is passed as 0.2.
            program->setUniformValue("g_specularSingleColor", material->specular / 255.0f);
            program->setUniformValue("g_emissive", material->emissive / 255.0f);
            program->setUniformValue("g_transparency", material->transparency / 255.0f);
            materialApplied = true;
        }
        meshObject->setProgram(program);
    }
    QOpenGLFunctions *gl = context->functions();
    // The mask removes the alpha byte, so opaque red 0xFFFF0000 becomes 0xFF0000; 0 is passed for
    // an unselected object.
    const unsigned int tint = selected ? (highlight.rgb() & 0xFFFFFFu) : 0u;
    const int culling = o3 ? o3->culling : 0;
    if (culling == 1) {
        gl->glFrontFace(GL_CW);
        meshObject->draw(modelMatrix, !materialApplied, tint, camera);
    } else if (culling == 2) {
        // Mode 2 draws the mesh twice with opposite windings, so that with culling on both sides
        // of its faces appear. The flag is 1 for the first pass only and is cleared before the
        // second, so later objects do not inherit it.
        if (program)
            program->setUniformValue("g_backSide", 1);
        gl->glFrontFace(GL_CCW);
        meshObject->draw(modelMatrix, !materialApplied, tint, camera);
        if (program)
            program->setUniformValue("g_backSide", 0);
        gl->glFrontFace(GL_CW);
        meshObject->draw(modelMatrix, !materialApplied, tint, camera);
    } else {
        meshObject->draw(modelMatrix, !materialApplied, tint, camera);
    }
    // The winding is state of the whole context, so it goes back to counter-clockwise, or the next
    // object would be culled on the wrong side.
    if (culling == 1 || culling == 2)
        gl->glFrontFace(GL_CCW);
    // Culling is on after each completed draw, whatever the mesh's own drawing did to it.
    gl->glEnable(GL_CULL_FACE);
}
