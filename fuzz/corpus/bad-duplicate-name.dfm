object Form1: TForm1
  object Panel1: TPanel
  end
  object Panel1: TPanel
  end
end
