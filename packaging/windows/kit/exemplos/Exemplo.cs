// Exemplo.cs - um dia pequeno na impressora fiscal virtual Tolvo: abre a porta, abre um cupom,
// vende um item, tenta vender outro com uma alíquota que não existe (e lê o erro), paga, fecha o
// cupom, lê o COO e fecha a porta.
//
// Compile com Tolvo.cs, na arquitetura do kit (x86 para o de 32 bits, x64 para o de 64):
//     csc /platform:x86 /codepage:1252 Exemplo.cs Tolvo.cs
// (num projeto do Visual Studio, inclua os dois arquivos e escolha a plataforma). No .NET Core
// e no .NET 5 ou mais novo, veja em Tolvo.cs como ter o Windows-1252.
// Rode Exemplo.exe numa pasta com Tolvo.dll (e, se quiser, um Tolvo.ini).
using System;

static class Exemplo
{
    // Mostra a resposta de uma função e, quando não é 1, o código e o texto do erro.
    static int Mostra(string funcao, int resposta)
    {
        if (resposta == 1)
        {
            Console.WriteLine(funcao + ": 1");
            return resposta;
        }
        int codigo;
        string texto;
        Tolvo.RetornoImpressora(out codigo, out texto);
        Console.WriteLine(funcao + ": " + resposta + " (erro " + codigo + ": " + texto + ")");
        return resposta;
    }

    static int Main()
    {
        if (Mostra("Tolvo_AbrePortaSerial", Tolvo.AbrePortaSerial()) != 1)
            return 1;
        Mostra("Tolvo_AbreCupom", Tolvo.AbreCupom(""));
        Mostra("Tolvo_VendeItem", Tolvo.VendeItem("7891000100103", "PÃO FRANCÊS", "01", "I", "2", 2, "0,75", "%", "0"));
        // Recusado: a alíquota 05 não foi programada.
        Mostra("Tolvo_VendeItem", Tolvo.VendeItem("7891000100110", "CAFÉ", "05", "I", "1", 2, "9,90", "%", "0"));
        Mostra("Tolvo_EfetuaFormaPagamento", Tolvo.EfetuaFormaPagamento("Dinheiro", "10,00"));
        Mostra("Tolvo_TerminaFechamentoCupom", Tolvo.TerminaFechamentoCupom("Obrigado pela preferência"));

        string coo;
        if (Mostra("Tolvo_NumeroCupom", Tolvo.NumeroCupom(out coo)) == 1)
            Console.WriteLine("COO: " + coo);
        Mostra("Tolvo_FechaPortaSerial", Tolvo.FechaPortaSerial());
        return 0;
    }
}
