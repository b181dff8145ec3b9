# Line diallel at three locations for the model-190 test: the trial is
# written to linhagens.txt and fitted by REML with lme4; the components, the
# block levels and the predictions printed at the end are kept as constants
# in tests/test_dialelo_linhagens_execucao.cpp.
# Run: Rscript linhagens.R (in this folder).
#
# y = block + 0.5 (A[father] + A[mother]) + 0.5 (T[father, loc] + T[mother, loc])
#     + C[cross, loc] + Q[cross] + P[plot] + e:
# both parents enter each record with the coefficient 0.5 through one table
# of parents (A) and through their cells at the record's location (T), so
# the two terms are multi-membership designs replacing the rows of
# placeholder terms. Blocks are fixed and nested in the locations.
# Unbalanced: 2, 3 and 2 blocks at the three locations, 1 to 3 records per
# plot, the crosses of P6 missing at L3 (so P6 has no cell there) and a few
# plots missing elsewhere.
suppressMessages(library(lme4))
p <- 6
pares <- t(combn(p, 2))                      # 15 crosses, every pair once
nc <- nrow(pares)
nl <- 3
blocos <- c(2, 3, 2)

gerar <- function(semente) {
  set.seed(semente)
  g <- rnorm(p, 0, 1.2)                       # parents
  tl <- matrix(rnorm(p * nl, 0, 0.6), p, nl)  # parent x location
  s <- rnorm(nc, 0, 0.6)                      # crosses
  sl <- matrix(rnorm(nc * nl, 0, 0.5), nc, nl)  # cross x location
  linhas <- list()
  id <- 0
  for (l in 1:nl) {
    for (b in 1:blocos[l]) {
      efeitoBloco <- 0.5 * b - 0.7 * l
      for (j in sample(nc)) {
        if (l == 3 && pares[j, 2] == 6) next     # P6 is not tested at L3
        if (runif(1) < 0.06) next                # a lost plot
        parc <- rnorm(1, 0, 0.5)
        nregistros <- sample(1:3, 1)
        for (t in 1:nregistros) {
          id <- id + 1
          f <- pares[j, 1]
          m <- pares[j, 2]
          y <- 30 + efeitoBloco + 0.5 * (g[f] + g[m]) + 0.5 * (tl[f, l] + tl[m, l]) + sl[j, l] + s[j] +
            parc + rnorm(1, 0, 0.8)
          linhas[[id]] <- data.frame(local = sprintf("L%d", l), ind = sprintf("R%03d", id),
                                     pai = sprintf("P%d", f), mae = sprintf("P%d", m),
                                     bloco = sprintf("L%dB%d", l, b), cel = sprintf("X%02dL%d", j, l),
                                     cruz = sprintf("X%02d", j), parc = sprintf("L%dB%dX%02d", l, b, j),
                                     arv = t, y = round(y, 3))
        }
      }
    }
  }
  do.call(rbind, linhas)
}

ajustar <- function(d) {
  genitores <- sprintf("P%d", 1:p)
  # The parent-by-location cells that the trial holds.
  celulas <- unique(c(paste(d$Pai, d$Local, sep = ":"), paste(d$Mae, d$Local, sep = ":")))
  d$Genitor <- factor(genitores[(seq_len(nrow(d)) - 1) %% p + 1], levels = genitores)
  d$GenLoc <- factor(celulas[(seq_len(nrow(d)) - 1) %% length(celulas) + 1], levels = celulas)
  lf <- lFormula(Y ~ 0 + Bloco + (1 | Genitor) + (1 | GenLoc) + (1 | Celula) + (1 | Cruz) + (1 | Parcela),
                 data = d, REML = TRUE)
  Zt <- as.matrix(lf$reTrms$Zt)
  # Replace the placeholder rows: 0.5 father + 0.5 mother, in the parents'
  # table and in their cells at the record's location.
  trocar <- function(termo, niveis, chave1, chave2) {
    k <- which(names(lf$reTrms$cnms) == termo)
    linhas <- (lf$reTrms$Gp[k] + 1):lf$reTrms$Gp[k + 1]
    Z <- matrix(0, length(niveis), nrow(d))
    for (i in seq_len(nrow(d))) {
      a <- match(chave1[i], niveis)
      b <- match(chave2[i], niveis)
      Z[a, i] <- Z[a, i] + 0.5
      Z[b, i] <- Z[b, i] + 0.5
    }
    Zt[linhas, ] <<- Z[match(levels(lf$reTrms$flist[[termo]]), niveis), ]
  }
  trocar("Genitor", genitores, as.character(d$Pai), as.character(d$Mae))
  trocar("GenLoc", celulas, paste(d$Pai, d$Local, sep = ":"), paste(d$Mae, d$Local, sep = ":"))
  lf$reTrms$Zt <- as(Matrix::Matrix(Zt, sparse = TRUE), "dgCMatrix")
  dev <- do.call(mkLmerDevfun, lf)
  opt <- optimizeLmer(dev, control = list(xtol_abs = 1e-12, ftol_abs = 1e-14))
  mkMerMod(environment(dev), opt, lf$reTrms, fr = lf$fr)
}

nomes <- c("Local", "Ind", "Pai", "Mae", "Bloco", "Celula", "Cruz", "Parcela", "Arvore", "Y")
# The first seed from 1 whose REML estimates are all clearly positive (REML
# at the boundary would leave the comparison to the iteration's stopping).
for (semente in 1:100) {
  d <- gerar(semente)
  write.table(d, "linhagens.txt", quote = FALSE, row.names = FALSE, col.names = nomes)
  d <- read.table("linhagens.txt", header = TRUE, stringsAsFactors = TRUE)
  m <- ajustar(d)
  vc <- as.data.frame(VarCorr(m))
  if (all(vc$vcov > 0.05)) break
}
cat("semente:", semente, " registros:", nrow(d), "\n")
print(vc[, c("grp", "vcov")], digits = 10)
cat("media geral:", format(mean(fixef(m)), digits = 12), "\n")
cat("genitores (A):\n")
print(ranef(m)$Genitor, digits = 10)
cat("celulas (T):\n")
print(ranef(m)$GenLoc, digits = 10)
cat("cruzamentos (CEC):\n")
print(ranef(m)$Cruz, digits = 10)
