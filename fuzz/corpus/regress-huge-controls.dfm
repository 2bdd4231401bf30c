object Form1: TForm1
  Width = 32767
  Height = 32767
  object Panel1: TPanel
    Width = 32767
    Height = 32767
  end
  object Label1: TLabel
    AutoSize = False
    Width = 32767
    Height = 32767
  end
  object ZelCredits: TZelCredits
    Align = alClient
  end
  object ZelVertLabel1: TZelVertLabel
    Width = 32767
    Height = 32767
  end
end
