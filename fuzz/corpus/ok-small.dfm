object Form1: TForm1
  Caption = 'Small'
  Font.Style = [fsBold]
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 8
    Width = 100
    Height = 40
    Caption = 'A '#39'quoted'#39' caption' + ' continued'
    OnMouseDown = AnyMouseDown
    object Label1: TLabel
      Caption = 'Inside'
    end
  end
  object ZelCredits: TZelCredits
    Width = 200
    Height = 80
    ZelCredits.Strings = (
      'Line one'
      ''
      'Line three')
    ZelCreditsOn = True
    ZelGradStyle = gsDiag1Middle
    ZelFromColor = clRed
    ZelToColor = $00FF00
    OnTimerFired = FormCreate
  end
  object ZelVertLabel1: TZelVertLabel
    Caption = 'Vertical'
    ZelDirection = drUp
    ZelShadow = True
    ZelShadowOffset = -3
  end
end
